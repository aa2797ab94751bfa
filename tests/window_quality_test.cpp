// The window's anti-aliasing follows the player's "HQ" setting: off unless it reads "True".
#include "app/Game.h"
#include "persistence/SaveStateManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Each case resets the shared store, writes its HQ text if it has one and asks for the sample
// count; the last reset keeps the final case's value from later tests.
TEST(WindowQuality, AntiAliasingOnlyWhenHighQualityIsOn)
{
    struct Case
    {
        std::optional<std::string> m_Hq;
        int m_Samples;
    };
    // The match is exact: lower-case "true" gives 0, as do an empty and an absent value.
    const Case cases[] = {{std::nullopt, 0}, {"False", 0}, {"True", 4}, {"", 0}, {"true", 0}};
    ff::SaveStateManager& store = ff::SaveStateManager::Instance();
    for (const Case& c : cases)
    {
        store.Reset();
        if (c.m_Hq) store.m_Values["HQ"] = *c.m_Hq;
        EXPECT_EQ(ff::WindowAntiAliasingSamples(), c.m_Samples) << "HQ = " << c.m_Hq.value_or("(none)");
    }
    store.Reset();
}
