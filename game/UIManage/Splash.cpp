/*
 * Fills a list of cat and laser-pointer tips on construction, then has Start write one of them,
 * picked at random, into the assigned text.
 */
#include "game/UIManage/Splash.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

Splash::Splash()
    : splashTexts{"谁控制了激光，谁就控制了猫！",
                  "猫主子今天会捕捉光点吗？",
                  "小心！激光笔有魔法！",
                  "每只猫都曾是伟大的猎手……直到遇见激光笔！",
                  "别试图理解猫的逻辑，尤其是追光时。",
                  "激光点：猫的永恒谜题！",
                  "你追，猫追，大家都追！",
                  "猫：捉不到？还是捉不到？",
                  "你今天喂猫了，但它更喜欢激光！",
                  "猫咪的终极对手——光！",
                  "每天都是猫的追光比赛日！",
                  "激光笔=无限的猫娱乐！",
                  "你的猫准备好追逐了吗？",
                  "你能引导猫，但不能让它理解激光！",
                  "猫的最爱：那个永远抓不到的红点。",
                  "激光笔：人类发明中最好的猫玩具。",
                  "今天又是谁在追着光点跑？",
                  "猫的反射神经 vs 激光点——谁会赢？",
                  "每次追逐，都是一场猫的冒险！",
                  "猫和光的对决，永远不会结束！"} {}

void Splash::Start() {
    if (!tipText) {
        Log::Error("Splash: tipText is not assigned");
        return;
    }
    // Without this check an empty list would give an upper bound of -1 and an index into nothing.
    // The 20 built-in tips give bounds 0 and 19.
    if (splashTexts.empty()) return;
    tipText->text =
        splashTexts[static_cast<size_t>(Random::Int(0, static_cast<int>(splashTexts.size()) - 1))];
}
