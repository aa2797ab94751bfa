/*
 * Hands text to SDL's clipboard and reads it back; a failed write is logged and gives false, a
 * null read gives an empty string.
 */
#include "platform/sdl/SdlClipboard.h"

#include "platform/scene/Log.h"

#include <SDL.h>

namespace ff::sdl
{
bool SdlClipboard::SetText(const std::string& a_Text)
{
    if (SDL_SetClipboardText(a_Text.c_str()) == 0) return true;
    EngineLog(std::string("Clipboard: the text cannot be copied: ") + SDL_GetError());
    return false;
}

std::string SdlClipboard::Text() const
{
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string out = text;
    // SDL allocated the buffer, so SDL has to free it, after the copy.
    SDL_free(text);
    return out;
}
} // namespace ff::sdl
