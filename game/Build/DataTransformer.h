#pragma once
// Cat-speech: any text written in a 32-symbol alphabet, five bits per symbol. The
// shared level text carries the scene-data bit string this way.
//
//   std::string text = DataTransformer::EncodeDataToText("0110");
//   std::string back = DataTransformer::DecodeTextToData(text); // "0110"
//
// What is encoded are the UTF-8 bytes of the text, so each '0' or '1' of a bit string
// costs eight code bits. Other copies of the game read exactly this, so it stays.
#include <array>
#include <string>
#include <string_view>

class DataTransformer {
public:
    DataTransformer() = delete;

    // Symbol i stands for the 5-bit value i. This table is part of the exchange format:
    // a changed entry makes every level shared so far unreadable.
    //
    // Every symbol is one UTF-16 code unit and none is an ASCII letter, digit, white
    // space or ':' (the colon frames the shared level text). None has a Unicode
    // compatibility decomposition either, so a messenger that normalises text to NFKC
    // keeps it intact; that rules out the full-width forms (U+FF01 and so on) and '…'.
    // The ASCII signs leave out quotes and backslash (escaped in JSON), '*', '_', '~',
    // '[', ']', '|' (chat markup), '#', '@', '&', '<', '>' (tags, mentions, HTML) and
    // '-', '.' (turned into dashes and ellipses by smart punctuation).
    static constexpr std::array<char16_t, 32> ALPHABET = {
        // Cat and other animal sounds.
        u'\u55B5', // 喵
        u'\u54AA', // 咪
        u'\u545C', // 呜
        u'\u55F7', // 嗷
        u'\u547C', // 呼
        u'\u565C', // 噜
        u'\u5636', // 嘶
        u'\u6C6A', // 汪
        // Punctuation of Chinese text.
        u'\u3002', // 。
        u'\u3001', // 、
        u'\u300C', // 「
        u'\u300D', // 」
        u'\u300E', // 『
        u'\u300F', // 』
        u'\u300A', // 《
        u'\u300B', // 》
        u'\u3010', // 【
        u'\u3011', // 】
        u'\u2014', // —
        u'\u00B7', // ·
        // ASCII signs.
        u'!',
        u'?',
        u',',
        u';',
        u'(',
        u')',
        u'+',
        u'=',
        u'/',
        u'%',
        u'{',
        u'}',
    };

    static std::string EncodeDataToText(std::string_view data);

    // Characters outside the alphabet (spaces, line breaks, letters, other scripts,
    // damaged UTF-8) are skipped. Digits left over after the last whole byte are the
    // encoder's filler. Bytes that do not form UTF-8 come back as U+FFFD.
    static std::string DecodeTextToData(std::string_view encodedText);
};
