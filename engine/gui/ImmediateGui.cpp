// Immediate-mode UI: ImGui context, backends, fonts, event forwarding and the per-frame pass.
#include "engine/gui/ImmediateGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A texture drawn through ImGui: its own GL copy, apart from the renderer's.
struct GuiTexture {
    std::weak_ptr<Texture> texture;
    GLuint id = 0;
    uint64_t version = 0;
};

struct GuiState {
    ImGuiContext* context = nullptr;
    int eventHandler = 0;
    bool inFrame = false;
    bool rebuildFonts = false;  // glyphs were asked for that the installed font lacks
    std::vector<GuiTexture> textures;
};
GuiState g_gui;
bool g_systemCursorVisible = true;

void ApplyCursorVisibility() {
    SDL_ShowCursor(g_systemCursorVisible ? SDL_ENABLE : SDL_DISABLE);
    if (!g_gui.context) return;
    ImGui::SetCurrentContext(g_gui.context);
    ImGuiIO& io = ImGui::GetIO();
    // Otherwise ImGui's SDL backend shows the pointer again every frame.
    if (g_systemCursorVisible)
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    else
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
}

GuiTexture& SlotFor(const std::shared_ptr<Texture>& texture) {
    for (GuiTexture& t : g_gui.textures)
        if (t.texture.lock() == texture) return t;
    for (GuiTexture& t : g_gui.textures)
        if (t.texture.expired()) {  // the GL copy of a freed texture is reused
            t.texture = texture;
            t.version = 0;
            return t;
        }
    return g_gui.textures.emplace_back(GuiTexture{texture, 0, 0});
}

GLuint Uploaded(const std::shared_ptr<Texture>& texture) {
    GuiTexture* slot = &SlotFor(texture);
    if (slot->id == 0) glGenTextures(1, &slot->id);
    if (slot->version != texture->version()) {
        glBindTexture(GL_TEXTURE_2D, slot->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        slot->version = texture->version();
    }
    return slot->id;
}

std::string& ExtraGlyphText() {
    static std::string text;
    return text;
}

// The atlas keeps pointers to its glyph ranges until it is rebuilt, so every list built stays
// alive (one small array per font build).
const ImWchar* KeepRanges(ImVector<ImWchar>&& ranges) {
    static std::vector<std::unique_ptr<ImVector<ImWchar>>> kept;
    kept.push_back(std::make_unique<ImVector<ImWchar>>());
    kept.back()->swap(ranges);
    return kept.back()->Data;
}

// Reads a font file into memory the atlas will own. ImGui aborts on an unreadable or foreign
// file, so both are caught here and logged instead.
bool ReadFontFile(const char* path, void*& data, int& size) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Warning(fmt::format("Font '{}' not found; the debug UI goes without it", path));
        return false;
    }
    std::streamoff length = in.tellg();
    if (length < 12 || length > (1ll << 30)) {
        Log::Warning(fmt::format("Font '{}' is not a font file ({} bytes)", path, length));
        return false;
    }
    std::vector<char> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(bytes.data(), length)) {
        Log::Warning(fmt::format("Font '{}' could not be read", path));
        return false;
    }
    static const char* const kTags[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"};
    bool known = false;
    for (const char* tag : kTags) known = known || std::memcmp(bytes.data(), tag, 4) == 0;
    if (!known) {
        Log::Warning(fmt::format("Font '{}' is not a TrueType/OpenType font", path));
        return false;
    }
    data = ImGui::MemAlloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    size = static_cast<int>(bytes.size());
    return true;
}

void LogRecovery(void*, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Log::Warning(fmt::format("OnGUI left ImGui unbalanced: {}", line));
}

// The SDL backend gives no pointer while the system's is not over the window (an offscreen
// window, a scripted run); ImGui then takes the engine's, so injected taps press its buttons as
// a mouse would. Over the window both read the same events, so the backend's is kept.
void UseEnginePointerWhenNoSystemOne(ImGuiIO& io) {
    if (ImGui::IsMousePosValid(&io.MousePos)) return;
    Vector3 pointer = Input::mousePosition();  // origin at the bottom left, y up
    io.MousePos = ImVec2(pointer.x, io.DisplaySize.y - pointer.y);
    for (int button = 0; button < 3; ++button)
        io.MouseDown[button] = io.MouseDown[button] || Input::GetMouseButton(button) ||
                               Input::GetMouseButtonDown(button);
}

// True when the installed font has every character of the text.
bool FontHasGlyphs(std::string_view utf8) {
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (atlas->Fonts.Size == 0) return false;
    const ImFont* font = atlas->Fonts[0];
    const char* text = utf8.data();
    const char* end = text + utf8.size();
    while (text < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, text, end);
        if (length <= 0) break;
        text += length;
        if (c >= 0x20 && c <= IM_UNICODE_CODEPOINT_MAX &&
            !font->FindGlyphNoFallback(static_cast<ImWchar>(c)))
            return false;
    }
    return true;
}

// Between frames, with the GL context current: the atlas again with the extra glyphs.
void RebuildFonts() {
    g_gui.rebuildFonts = false;
    ImmediateGui::AddFonts(*ImGui::GetIO().Fonts);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

// Once the atlas is a GL texture its CPU side (the pixels and the font files, several MB with
// the Chinese font) serves nothing: a rebuild reads the files again.
void ReleaseBuiltFontData() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.TexPixelsAlpha8 || atlas.TexPixelsRGBA32) atlas.ClearTexData();
    if (!atlas.ConfigData.empty()) atlas.ClearInputData();
}

void RunFrame() {
    if (!g_gui.context) return;
    ImGui::SetCurrentContext(g_gui.context);
    if (g_gui.rebuildFonts) RebuildFonts();
    ImGui_ImplOpenGL3_NewFrame();  // uploads the atlas when it is new
    ReleaseBuiltFontData();
    ImGui_ImplSDL2_NewFrame();
    UseEnginePointerWhenNoSystemOne(ImGui::GetIO());
    // Two frames within one timer tick would give a zero step, which ImGui rejects.
    ImGuiIO& io = ImGui::GetIO();
    if (io.DeltaTime <= 0.0f) io.DeltaTime = 1e-5f;
    ImGui::NewFrame();
    g_gui.inFrame = true;
    try {
        Engine::CallOnGUI();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("OnGUI failed: {}", e.what()));
    } catch (...) {
        Log::Error("OnGUI failed");
    }
    // A hook that returned between Begin and End (or threw) must not take the game down.
    ImGui::ErrorCheckEndFrameRecover(&LogRecovery, nullptr);
    g_gui.inFrame = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace

bool ImmediateGui::Install(Window& window) {
    Uninstall();
    if (!window.sdlWindow() || !window.glContext()) {
        Log::Error("Immediate-mode UI needs a window with an OpenGL context; not installed");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window layout is not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    AddFonts(*io.Fonts);
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
        Log::Error("ImGui SDL backend did not start; immediate-mode UI not installed");
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("ImGui OpenGL backend did not start; immediate-mode UI not installed");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        return false;
    }
    g_gui.context = context;
    g_gui.eventHandler = Window::AddEventHandler([](const SDL_Event& e) {
        if (!g_gui.context) return;
        ImGui::SetCurrentContext(g_gui.context);
        ImGui_ImplSDL2_ProcessEvent(&e);
    });
    Renderer::SetImmediateModePass(&RunFrame);
    ApplyCursorVisibility();
    return true;
}

void ImmediateGui::Uninstall() {
    if (!g_gui.context) return;
    Renderer::SetImmediateModePass(nullptr);
    Window::RemoveEventHandler(g_gui.eventHandler);
    ImGui::SetCurrentContext(g_gui.context);
    for (GuiTexture& t : g_gui.textures)
        if (t.id != 0) glDeleteTextures(1, &t.id);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(g_gui.context);
    g_gui = {};
}

void ImmediateGui::SetSystemCursorVisible(bool visible) {
    g_systemCursorVisible = visible;
    ApplyCursorVisibility();
}

bool ImmediateGui::SystemCursorVisible() {
    return g_systemCursorVisible;
}

bool ImmediateGui::DrawTexture(const std::shared_ptr<Texture>& texture, Rect screenRect) {
    if (!g_gui.context || !g_gui.inFrame || !texture) return false;
    ImGui::SetCurrentContext(g_gui.context);
    GLuint id = Uploaded(texture);
    ImGui::GetForegroundDrawList()->AddImage(
        reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)),
        ImVec2(screenRect.x, screenRect.y),
        ImVec2(screenRect.x + screenRect.width, screenRect.y + screenRect.height));
    return true;
}

bool ImmediateGui::Installed() {
    return g_gui.context != nullptr;
}

bool ImmediateGui::WantsPointer() {
    if (!g_gui.context) return false;
    ImGui::SetCurrentContext(g_gui.context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImmediateGui::WantsPointerAt(Vector2 screenPoint) {
    if (!g_gui.context) return false;
    ImGui::SetCurrentContext(g_gui.context);
    const ImVec2 p(screenPoint.x, ImGui::GetIO().DisplaySize.y - screenPoint.y);
    constexpr ImGuiWindowFlags kNoPointer = ImGuiWindowFlags_NoInputs;
    for (const ImGuiWindow* w : g_gui.context->Windows)
        if (w->Active && !w->Hidden && (w->Flags & kNoPointer) != kNoPointer &&
            w->OuterRectClipped.Contains(p))
            return true;
    return false;
}

bool ImmediateGui::WantsKeyboard() {
    if (!g_gui.context) return false;
    ImGui::SetCurrentContext(g_gui.context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

void ImmediateGui::AddGlyphs(std::string_view utf8) {
    ExtraGlyphText().append(utf8);
    if (!g_gui.context) return;
    ImGui::SetCurrentContext(g_gui.context);
    if (!FontHasGlyphs(utf8)) g_gui.rebuildFonts = true;
}

bool ImmediateGui::AddFonts(ImFontAtlas& atlas, float pixelSize) {
    atlas.Clear();
    bool haveBase = false;
    void* data = nullptr;
    int size = 0;
    if (ReadFontFile(kLatinFont, data, size)) {
        // Latin-1 plus general punctuation (dashes, ellipsis, quotes).
        static const ImWchar kLatin[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};
        ImFontConfig cfg;
        std::snprintf(cfg.Name, sizeof cfg.Name, "DejaVu Sans");
        haveBase = atlas.AddFontFromMemoryTTF(data, size, pixelSize, &cfg, kLatin) != nullptr;
    }
    if (!haveBase) atlas.AddFontDefault();

    bool haveCjk = false;
    if (ReadFontFile(kCjkFont, data, size)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(atlas.GetGlyphRangesChineseSimplifiedCommon());
        if (!ExtraGlyphText().empty()) builder.AddText(ExtraGlyphText().c_str());
        ImVector<ImWchar> ranges;
        builder.BuildRanges(&ranges);
        ImFontConfig cfg;
        cfg.MergeMode = true;  // glyphs the Latin font lacks come from here
        cfg.FontNo = 0;
        cfg.OversampleH = 1;  // thousands of glyphs: keep the atlas texture small
        cfg.PixelSnapH = true;
        std::snprintf(cfg.Name, sizeof cfg.Name, "WenQuanYi Micro Hei");
        haveCjk = atlas.AddFontFromMemoryTTF(data, size, pixelSize, &cfg,
                                             KeepRanges(std::move(ranges))) != nullptr;
    }
    if (!atlas.Build()) {
        Log::Error("ImGui font atlas could not be built; using the built-in font");
        atlas.Clear();
        atlas.AddFontDefault();
        atlas.Build();
        return false;
    }
    return haveCjk;
}

}  // namespace engine
