// Cost of recording one undo step: hashing a board chunk by chunk and writing its snapshot records;
// and of saving the progress file when it carries an interrupted level's whole history.
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/Murmur3.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "persistence/ValueSerialize.h"
#include "platform/scene/Resources.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::array<std::uint8_t, 4> LittleEndian(std::int32_t a_Value)
{
    const auto bits = static_cast<std::uint32_t>(a_Value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// A board of a_Pieces pieces with four-cell shapes, hashed the way the undo history feeds it.
void BoardHash(benchmark::State& a_State)
{
    const int pieces = static_cast<int>(a_State.range(0));
    const std::string name = "Pieces/Box";
    for (auto _ : a_State)
    {
        ff::Murmur3 hash(0);
        for (int p = 0; p < pieces; ++p)
        {
            hash.ComputeHash(LittleEndian(p + 65500));
            hash.ComputeHash(LittleEndian(2 * p + 65500));
            for (int cell = 0; cell < 4; ++cell)
            {
                hash.ComputeHash(LittleEndian(cell + 65500));
                hash.ComputeHash(LittleEndian(65500));
            }
            hash.ComputeHash({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
        }
        benchmark::DoNotOptimize(hash.Bake());
    }
    a_State.SetItemsProcessed(a_State.iterations() * pieces);
}
BENCHMARK(BoardHash)->Arg(10)->Arg(100);

// Writing and reading back a_Pieces records of position, name and placement (40 bytes).
void SnapshotRoundTrip(benchmark::State& a_State)
{
    const int pieces = static_cast<int>(a_State.range(0));
    std::vector<std::uint8_t> bytes;
    for (auto _ : a_State)
    {
        bytes.clear();
        ff::BinaryWriter writer(bytes);
        ff::ValueSerialize::Save(writer, ff::Color{1, 0, 0, 1});
        for (int p = 0; p < pieces; ++p)
        {
            writer.WriteInt32(p);
            writer.WriteInt32(-p);
            writer.WriteString("Pieces/Box");
            ff::ValueSerialize::Save(writer, glm::vec3(static_cast<float>(p), 0.0f, 0.0f));
            ff::ValueSerialize::Save(writer, glm::vec3(1.0f));
            ff::ValueSerialize::Save(writer, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        ff::BinaryReader reader(bytes);
        ff::Color colour;
        ff::ValueSerialize::Load(reader, colour);
        std::int32_t x = 0, y = 0;
        std::string name;
        glm::vec3 position, scale;
        glm::quat rotation;
        while (!reader.AtEnd() && reader.ReadInt32(x) && reader.ReadInt32(y) && reader.ReadString(name) &&
               ff::ValueSerialize::Load(reader, position) && ff::ValueSerialize::Load(reader, scale) &&
               ff::ValueSerialize::Load(reader, rotation))
        {
        }
        benchmark::DoNotOptimize(position);
    }
    a_State.SetBytesProcessed(a_State.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(SnapshotRoundTrip)->Arg(10)->Arg(100);

// Save of a store that holds a 200-step history of a full-size level (about 2.4 KB a snapshot: 20
// crates and 20 fruit with their placements, two snakes), written through the temporary file and its
// swap; then the same file read back by a store created afresh.
class StoreWithHistory : public benchmark::Fixture
{
  public:
    void SetUp(benchmark::State&) override
    {
        m_Home = std::filesystem::temp_directory_path() / "fruitfall-bench-store";
        std::filesystem::remove_all(m_Home);
        ff::Resources::SetDataDir(FRUITFALL_BENCH_DATA); // its scene list holds the level of the history
        ff::PlatformSpecific::File::SetPackedRoot(FRUITFALL_BENCH_DATA);
        ff::PlatformSpecific::File::SetPersistentRoot(m_Home.string());
        ff::SaveStateManager::Recreate();
        ff::SaveStateManager& store = ff::SaveStateManager::Instance();
        store.m_LastLevelLoaded = "Level01";
        store.m_Step = 150;
        for (int step = 0; step < 200; ++step)
        {
            std::vector<std::uint8_t> snapshot(2400);
            for (std::size_t i = 0; i < snapshot.size(); ++i)
                snapshot[i] = static_cast<std::uint8_t>(i * 31 + step);
            store.m_SavedStates->push_back(std::move(snapshot));
        }
        for (int level = 1; level <= 30; ++level)
            store.SetState("Level" + std::to_string(level), ff::LevelState::Completed);
        store.GetOrCreateValue("Music", "True");
        store.GetOrCreateValue("Grid", "False");
    }
    void TearDown(benchmark::State&) override
    {
        ff::SaveStateManager::Recreate();
        ff::PlatformSpecific::File::SetPersistentRoot("");
        std::filesystem::remove_all(m_Home);
    }

  private:
    std::filesystem::path m_Home;
};

BENCHMARK_F(StoreWithHistory, Save200Steps)(benchmark::State& a_State)
{
    ff::SaveStateManager& store = ff::SaveStateManager::Instance();
    for (auto _ : a_State)
        if (!store.Save().Ok()) a_State.SkipWithError("the save failed");
    a_State.SetBytesProcessed(a_State.iterations() * static_cast<std::int64_t>(store.ToBytes().size()));
}

BENCHMARK_F(StoreWithHistory, Load200Steps)(benchmark::State& a_State)
{
    if (!ff::SaveStateManager::Instance().Save().Ok()) a_State.SkipWithError("the save failed");
    for (auto _ : a_State)
    {
        ff::SaveStateManager::Recreate();
        if (ff::SaveStateManager::Instance().m_SavedStates->size() != 200)
            a_State.SkipWithError("history lost");
    }
}
} // namespace
