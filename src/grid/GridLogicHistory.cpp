// GridLogic: snapshots, the board hash and undo/redo/restart.
//
// A snapshot records only the pieces of m_CurrentTransient (those with a component that saves its
// state). Its stream, little-endian throughout:
//
//   colour            4 x float32   the in-level camera's active snake colour when it was made
//   per piece:
//     position        2 x int32     the registered position, X then Y
//     name            text          the piece's object name, which names its template
//     states          ...           Save of each state-saving component, in component order
//   hash              16 bytes      the board hash, raw
//
// Records carry no length: the reader stops when exactly the 16 hash bytes are left. The board hash
// feeds one chunk per value: X + 65500 and Y + 65500 of each piece, then each shape offset likewise,
// then the name as ASCII; colour and component states stay out of it, so a step that changed nothing
// but a state is not recorded.
#include "grid/GridLogic.h"

#include "grid/IOccupier.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/DataTracker.h"
#include "persistence/Murmur3.h"
#include "persistence/SaveStateManager.h"
#include "persistence/TransformSaver.h"
#include "persistence/ValueSerialize.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <string>
#include <utility>

namespace ff
{
namespace
{
constexpr int32_t kHashOffset = 65500; // keeps the usual coordinates positive in the hash
constexpr size_t kHashSize = 16;
constexpr int32_t kMaxRecordedCell = 1 << 20; // far beyond any level, far from overflowing
const Color kNoSnakeColor{1.0f, 1.0f, 1.0f, 1.0f};

void FeedInt(Murmur3& a_Hash, int32_t a_Value)
{
    // Wrapping addition: a far-off coordinate must not overflow.
    uint32_t v = static_cast<uint32_t>(a_Value) + static_cast<uint32_t>(kHashOffset);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    a_Hash.ComputeHash(bytes);
}

// The name as ASCII: every character below 128 as its code, any other as '?'. Characters are counted
// as UTF-16 units, so one outside the basic plane gives two '?', and a stray byte that is not UTF-8
// gives one.
std::vector<uint8_t> ToAscii(const std::string& a_Name)
{
    std::vector<uint8_t> out;
    out.reserve(a_Name.size());
    for (size_t i = 0; i < a_Name.size();)
    {
        auto lead = static_cast<uint8_t>(a_Name[i]);
        if (lead < 0x80)
        {
            out.push_back(lead);
            ++i;
            continue;
        }
        size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        bool valid = length > 1 && i + length <= a_Name.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<uint8_t>(a_Name[i + k]) & 0xC0) == 0x80;
        if (!valid) length = 1;
        out.push_back('?');
        if (valid && length == 4) out.push_back('?');
        i += length;
    }
    return out;
}

struct BuiltPiece
{
    GameObject* GO;
    Point2DI Position;
};

// Reads the piece records of a snapshot and builds each piece under the grid object, unregistered.
// False with a reason when the stream cannot be read; what was built so far is left in a_Built for
// the caller to throw away.
bool BuildPieces(std::span<const uint8_t> a_Snapshot, GameObject& a_Grid, std::vector<BuiltPiece>& a_Built,
                 Murmur3::Hash& a_Hash, std::string& a_Error)
{
    BinaryReader reader(a_Snapshot);
    Color ignored; // the colour of the camera before the load is the one kept
    if (!ValueSerialize::Load(reader, ignored))
    {
        a_Error = "too short for a snapshot";
        return false;
    }
    while (reader.Remaining() > kHashSize)
    {
        Point2DI position;
        std::string name;
        if (!position.Load(reader) || !reader.ReadString(name))
        {
            a_Error = "a piece record is cut short: " + reader.Error();
            return false;
        }
        // A stored history is outside input: a far-off cell would overflow the sums of the searches.
        if (position.X < -kMaxRecordedCell || position.X > kMaxRecordedCell ||
            position.Y < -kMaxRecordedCell || position.Y > kMaxRecordedCell)
        {
            a_Error = "the piece '" + name + "' stands at an impossible cell";
            return false;
        }
        std::string path = SaveStateManager::Instance().FlatToPath(name);
        GameObject* piece = path.empty() ? nullptr : Resources::Instantiate(path, &a_Grid);
        if (piece == nullptr)
        {
            a_Error = "no template for the piece '" + name + "'";
            return false;
        }
        piece->SetName(name);
        a_Built.push_back({piece, position});
        for (Component* c : piece->Components())
            if (auto* saver = detail::CachedCast<ISavesState>(c))
                if (!saver->Load(reader))
                {
                    a_Error = "the record of '" + name + "' (" + c->ClassName() + ") cannot be read" +
                              (reader.Failed() ? ": " + reader.Error() : "");
                    return false;
                }
    }
    if (!reader.ReadBytes(std::span<uint8_t>(a_Hash)))
    {
        a_Error = "the board hash is cut short";
        return false;
    }
    return true;
}
} // namespace

void GridLogic::SaveBoard()
{
    std::vector<uint8_t> stream;
    BinaryWriter writer(stream);
    Murmur3 hash(0);
    ISnakeColorHolder* camera = FindSnakeColorHolder();
    ValueSerialize::Save(writer, camera != nullptr ? camera->GetCurColor() : kNoSnakeColor);

    for (const Ref<GameObject>& ref : m_CurrentTransient)
    {
        GameObject* piece = ref.Get();
        if (piece == nullptr) continue;
        Point2DI at = GetPosition(piece);
        at.Save(writer);
        FeedInt(hash, at.X);
        FeedInt(hash, at.Y);
        for (Point2DI offset : IOccupier::GetShape(piece))
        {
            FeedInt(hash, offset.X);
            FeedInt(hash, offset.Y);
        }
        hash.ComputeHash(ToAscii(piece->Name()));
        writer.WriteString(piece->Name());
        for (Component* c : piece->Components())
            if (auto* saver = detail::CachedCast<ISavesState>(c)) saver->Save(writer);
    }
    if (writer.Failed())
    {
        // A record that cannot be written would spoil the whole snapshot: keep the history as it is.
        EngineLog("GridLogic: the board cannot be recorded: " + writer.Error());
        return;
    }

    Murmur3::Hash baked = hash.Bake();
    if (baked == m_LastHash) return; // nothing recorded moved: not a step of its own
    writer.WriteBytes(baked);
    m_LastHash = baked;
    ++m_CurrentStep;
    if (m_Tracking != nullptr)
        m_Tracking->AtomicEvent("Completed move")->SetAttribute("Step", std::to_string(m_CurrentStep));
    // Recording after an undo drops the redo history.
    if (m_SavedStates->size() > static_cast<size_t>(m_CurrentStep)) m_SavedStates->resize(m_CurrentStep);
    m_SavedStates->push_back(std::move(stream));
}

void GridLogic::SetCurrentStep(int32_t a_Value)
{
    // While the board shows the first snapshot every load is ignored (undo, redo, restart, and the
    // take-back of a denied move or a death alike).
    if (m_CurrentStep == 0) return;
    if (a_Value < 0 || a_Value > MaxStep()) return;
    ISnakeColorHolder* camera = FindSnakeColorHolder();
    Color color = camera != nullptr ? camera->GetCurColor() : kNoSnakeColor;

    // The new pieces are built before the old ones go, so that a snapshot that cannot be read (a stored
    // history from a damaged file, say) leaves the board as it was.
    const std::vector<uint8_t> snapshot = (*m_SavedStates)[a_Value];
    std::vector<BuiltPiece> built;
    Murmur3::Hash hash{};
    std::string error;
    if (!BuildPieces(snapshot, GetGameObject(), built, hash, error))
    {
        for (const BuiltPiece& piece : built)
        {
            piece.GO->SetActive(false); // out of every search until it is gone at the end of the frame
            GameObject::Destroy(piece.GO);
        }
        EngineLog("GridLogic: step " + std::to_string(a_Value) +
                  " not loaded, the board stays as it was: " + error);
        return;
    }

    // A piece that records no placement of its own (a snake) is stood on its recorded cell at once,
    // before anything can look at it (the camera selects the new snake while the old one goes): left at
    // the origin it would be drawn there, and fall from there through the whole board.
    for (const BuiltPiece& piece : built)
        if (piece.GO->GetComponent<TransformSaver>() == nullptr)
        {
            Transform& placement = piece.GO->GetTransform();
            const float depth = placement.LocalPosition().z;
            placement.SetLocalPosition(
                {static_cast<float>(piece.Position.X), static_cast<float>(piece.Position.Y), depth});
        }

    m_SpawningFood.clear();
    m_LastResolve.clear();
    if (m_Tracking != nullptr)
        m_Tracking->AtomicEvent("Stepped")->SetAttribute("Step", std::to_string(a_Value));
    const std::vector<Ref<GameObject>> old = std::move(m_CurrentTransient);
    m_CurrentTransient.clear();
    std::vector<GameObject*> leaving;
    for (const Ref<GameObject>& ref : old)
        if (GameObject* piece = ref.Get(); piece != nullptr && IsRegistered(piece)) leaving.push_back(piece);
    RemovePiecesFromGrid(leaving);
    for (const Ref<GameObject>& ref : old)
        if (GameObject* piece = ref.Get()) GameObject::Destroy(piece);
    // Re-created pieces get no "Setup": they come back in the state their records hold.
    for (const BuiltPiece& piece : built)
    {
        m_CurrentTransient.emplace_back(piece.GO);
        AddGrid(piece.GO, piece.Position);
    }
    m_LastHash = hash;

    if (ISnakeColorHolder* holder = FindSnakeColorHolder()) holder->SetCurColor(color);
    FinnishedLoad.Invoke(); // its handlers still see the old step
    m_CurrentStep = a_Value;

    // Fruit of the snapshot are there at once, without their spawn.
    for (ISpawnsAtStart* piece : GetGameObject().GetComponentsInChildren<ISpawnsAtStart>())
        piece->SkipSpawn();
    m_SpawningFood.clear();
}
} // namespace ff
