// The system clipboard through SDL (needs SDL's video started: the window installs it).
#pragma once

#include "platform/Clipboard.h"

namespace ff::sdl
{
class SdlClipboard : public IClipboard
{
  public:
    bool SetText(const std::string& a_Text) override;
    std::string Text() const override;
};
} // namespace ff::sdl
