// Cost of recording one undo step: hashing a board chunk by chunk and writing its snapshot records.
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/Murmur3.h"
#include "persistence/ValueSerialize.h"

#include <benchmark/benchmark.h>

#include <array>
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
} // namespace
