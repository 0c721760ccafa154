// Immediate-mode UI over Dear ImGui: the SDL and OpenGL 3 backends, the merged Latin + CJK font,
// and the renderer pass that runs every behaviour's OnGUI inside an ImGui frame.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

struct ImFontAtlas;

namespace engine {

class Texture;
class Window;

class ImmediateGui {
public:
    // Starts ImGui on the window's OpenGL context, takes its events and installs the renderer's
    // immediate-mode pass. False (and an error in the log) when the window has no context or a
    // backend does not start; nothing is installed then and OnGUI is never called.
    static bool Install(Window& window);
    // Removes the pass and the event handler and shuts ImGui down; call while the GL context
    // still exists. Safe when not installed.
    static void Uninstall();
    static bool Installed();

    // True while the pointer is over an ImGui window or dragging one: the game should not take
    // that pointer's presses.
    static bool WantsPointer();
    // Whether a press at the point is ImGui's: a window drawn in the last frame that takes the
    // pointer covers it (engine screen pixels, origin at the bottom left). Unlike WantsPointer,
    // which ImGui computes from where the pointer was in the last frame, it holds for a press
    // whose pointer jumps there in the same frame (a touch, a scripted tap) and for one that
    // jumps away.
    static bool WantsPointerAt(Vector2 screenPoint);
    static bool WantsKeyboard();

    // Shows or hides the system pointer over the window (a game that draws its own cursor hides
    // it). Kept across Install; ImGui then leaves the pointer alone.
    static void SetSystemCursorVisible(bool visible);
    static bool SystemCursorVisible();
    // Draws the texture over everything in the screen rectangle (pixels, origin at the top
    // left). Only from an OnGUI hook; false and nothing drawn when not installed or outside a
    // frame. The texture is uploaded on first use and again after it changed.
    static bool DrawTexture(const std::shared_ptr<Texture>& texture, Rect screenRect);

    // Text whose glyphs must be in the font besides the common Chinese set (rare characters in
    // labels). Takes effect at the next Install, or, while installed, before the next frame when
    // the font lacks any of them.
    static void AddGlyphs(std::string_view utf8);
    // Fills and builds the atlas: DejaVu Sans with WenQuanYi Micro Hei merged in for Chinese.
    // A missing font file is logged and skipped (ImGui's built-in font stands in for Latin).
    // False when the Chinese font could not be added. Needs no window.
    static bool AddFonts(ImFontAtlas& atlas, float pixelSize = 16.0f);
};

}  // namespace engine
