#pragma once
// The page's canvas with a WebGL 2 context. Its drawing buffer follows the
// canvas's CSS size times the device pixel ratio, capped so a phone with a
// dense screen does not draw four times the pixels it can show.
#include <string>

class WebCanvas {
public:
    bool Create(const std::string& selector, std::string& error);
    // Re-reads the CSS size and resizes the drawing buffer when it changed;
    // true when the size changed.
    bool Refresh(int maxSide);
    int width() const { return _width; }
    int height() const { return _height; }
    // Drawing-buffer pixels per CSS pixel.
    double scaleX() const { return _cssWidth > 0 ? _width / _cssWidth : 1.0; }
    double scaleY() const { return _cssHeight > 0 ? _height / _cssHeight : 1.0; }
    const std::string& selector() const { return _selector; }

private:
    std::string _selector;
    int _context = 0;
    int _width = 0, _height = 0;
    double _cssWidth = 0, _cssHeight = 0;
};
