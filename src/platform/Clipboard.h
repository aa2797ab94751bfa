// Clipboard: the system clipboard as the game sees it, a text put there for the player to paste
// elsewhere. The window backend installs the system's; without a window (headless play, tests) the
// clipboard is an in-memory one, so that what the game copies can still be read back.
#pragma once

#include <string>

namespace ff
{
class IClipboard
{
  public:
    virtual ~IClipboard() = default;
    // False when the text could not be put on the clipboard.
    virtual bool SetText(const std::string& a_Text) = 0;
    virtual std::string Text() const = 0;
};

// A clipboard that only remembers: the one in use without a window.
class MemoryClipboard : public IClipboard
{
  public:
    bool SetText(const std::string& a_Text) override
    {
        m_Text = a_Text;
        return true;
    }
    std::string Text() const override { return m_Text; }

  private:
    std::string m_Text;
};

// The clipboard in use.
IClipboard& Clipboard();
// Installs a_Clipboard (owned by the caller, which uninstalls it before it goes); none goes back to the
// in-memory one.
void InstallClipboard(IClipboard* a_Clipboard);
} // namespace ff
