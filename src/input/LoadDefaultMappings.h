// The settings screen's "restore default controls" button.
#pragma once

#include <functional>

namespace ff
{
class MappedInput;

class LoadDefaultMappings
{
  public:
    explicit LoadDefaultMappings(MappedInput& a_Set);

    // Loads the shipped defaults, saves them as the player's bindings, then refreshes the screens
    // that show bindings.
    void DoLoadDefaultMappings();

    // Refreshes every control remapping row of the scene (the rows' RefreshLabels); empty: nothing.
    std::function<void()> m_RefreshLabels;

  private:
    MappedInput* m_Set;
};
} // namespace ff
