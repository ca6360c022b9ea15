#pragma once
// GL tests draw into an offscreen framebuffer through a hidden window's
// context, and read the pixels back. Without a display they skip, saying so;
// ./dotcat test runs them under xvfb-run so they do run in CI.
#include "engine/input/Screen.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/EngineFixture.h"
#include <memory>
#include <string>

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    static void SetUpTestSuite() {
        std::string error;
        auto window = std::make_unique<DesktopWindow>();
        DesktopWindowOptions options;
        options.visible = false;
        options.width = 32;
        options.height = 32;
        options.samples = 0;
        if (window->Open(options, error))
            Window() = std::move(window);
        else
            SkipReason() = error;
    }
    static void TearDownTestSuite() { Window().reset(); }

    void SetUp() override {
        if (!Window()) GTEST_SKIP() << "no GL context (" << SkipReason() << "); run under xvfb-run -a";
        Screen::SetResolution(kWidth, kHeight);
        _engine = std::make_unique<Engine>();
        std::string error;
        renderer = &_engine->Service<GlRenderer>();
        renderer->offscreenSamples = 0; // exact pixels, no edge blending
        ASSERT_TRUE(renderer->Initialise(error)) << error;
        ASSERT_TRUE(target.Create(kWidth, kHeight, 0, error)) << error;
        renderer->SetSurface(target.drawFramebuffer(), kWidth, kHeight);
    }
    void TearDown() override {
        // The engine (and the renderer's GL objects) go while the context lives.
        _engine.reset();
        target.Destroy();
        Screen::Reset();
    }

    Engine& engine() { return *_engine; }

    // Runs one frame and draws it; the picture, rows top first.
    Bitmap Draw() {
        _engine->Frame(1.0f / 60.0f);
        renderer->RenderFrame();
        Bitmap out;
        EXPECT_TRUE(target.ReadPixels(out));
        return out;
    }

    // A pixel with y measured from the bottom, as screen points are.
    static Color PixelAt(const Bitmap& b, int x, int yFromBottom) {
        const uint8_t* p = b.Pixel(x, b.height - 1 - yFromBottom);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    static float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

    GlRenderer* renderer = nullptr;
    GlFramebuffer target;

private:
    static std::unique_ptr<DesktopWindow>& Window() {
        static std::unique_ptr<DesktopWindow> window;
        return window;
    }
    static std::string& SkipReason() {
        static std::string reason;
        return reason;
    }
    std::unique_ptr<Engine> _engine;
};

inline void ExpectColorNear(const Color& actual, const Color& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}
