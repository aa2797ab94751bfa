// Snake: a bird made of a chain of cells, head first, that the player steers one cell at a time.
//
// The snake's object is a direct child of the grid object and carries, besides this component, a
// pushable DynamicOccupier whose shape lists the cells of the parts relative to the head, in body
// order (entry 0 is (0,0), the last entry is the tail). What the player sees are the part objects, one
// per cell, spawned from the head, body and tail templates into a container that is the snake
// object's first child.
//
//   Snake.cpp          set-up, pose classification, colour and depth, selection, shared helpers
//   SnakeMoves.cpp     moves, growth after eating, pushes
//   SnakeFalling.cpp   falling and landing, death and its take-back, goal suction, beak and tail squash
//   SnakeRecord.cpp    the snapshot record and the points of interest
//
// Part messages sent by the snake (received by SnakeBody / SnakeHead): "SetSpeed" (float), "Setup",
// "SetColor" (int, the part index), "Pose" (string), "PlayAnim" (string), "UpdateSelected" (float),
// "SetSelected" (bool), "LookAt" (object), "ResetLookAt".
//
// Snapshot record (little-endian, back to back):
//   colour          4 x float32        m_SnakeColor
//   trail count     int32              entries of m_LastBehindTailLocal
//   trail entries   2 x int32 each     x then y, oldest first
//   part count      int32
//   part records    per part, head first: the records of the part object's state-saving components
//                   in attached order (a TransformSaver, 40 bytes, on every part template)
// So n parts with t trail entries take 16 + 4 + 8t + 4 + 40n bytes. No shape is stored: Load rebuilds
// it from the parts' restored local positions, and the poses from the shape.
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ff
{
class GridLogic;
class IOccupier;

// ---------------------------------------------------------------------------------------------------------
// Points of interest: what a snake looks for around its head after every step

// One kind of object a snake looks at, in the snake's list m_POI; the list order is the priority.
struct POIEntry
{
    std::string m_ID;         // matches PointOfInterest::m_ID
    std::string m_AnimBool;   // bool animator parameter true while looking at such an object; may be empty
    int32_t m_SearchRadius{}; // rings of cells around the head that are searched

    bool operator==(const POIEntry&) const = default;
};
void to_json(nlohmann::json& a_Json, const POIEntry& a_Entry);
void from_json(const nlohmann::json& a_Json, POIEntry& a_Entry);

// ---------------------------------------------------------------------------------------------------------
// Snake

class Snake : public Component, public IIsResolved, public ISavesState, public IGridEntryNotified
{
  public:
    // ---- nested types
    // Suction into the goal.
    enum class Sucking : int32_t
    {
        Start = 0, // the goal has just taken the snake; no part has gone in yet
        Doing = 1, // suction steps are running; the front part is inside the goal
        Not = 2,   // not being drawn in
    };
    using DropControls = Event<>;            // the snake has left the grid
    using GotKilled = Event<GameObject*>;    // a_Object: the snake's scene object
    using ContinueSuckFunc = Event<int32_t>; // a_Left: parts still outside the goal

    static constexpr float kNotDying = -10.0f; // m_CurDeathDelay of a snake that is not dying

    // ---- fields, in declared order (template paths name object templates; empty spawns nothing)
    static constexpr float m_ZOffset = 0.01f; // depth step between consecutive parts
    std::vector<Ref<GameObject>> m_BodyParts; // head first, tail last
    std::vector<POIEntry> m_POI;
    std::optional<POIEntry> m_CurrentPOI; // the entry whose object the snake looks at now
    std::string m_FallImpactEffect;       // under each part that lands on something
    std::string m_Body;                   // a middle part
    std::string m_SegmentDeathEffect;     // per part, when the snake dies
    std::string m_BodyPartsGroup;         // the container of the parts
    std::string m_Head;
    std::string m_Tail;
    std::string m_MoveEffect;
    std::string m_InvalidMoveEffect;
    std::string m_SpikedEffect;
    std::string m_FellOffLevelEffect;
    std::string m_WakeUpEffect; // when the snake is selected
    std::string m_FallImpactSoundEffect;
    Ref<GameObject> m_CurPOIGO;   // the object of interest looked at now
    Point2DI m_BeakDirection;     // in the head's frame: (1,0) ahead, (0,1) to its left
    float m_SnakeZOffset = 0.01f; // base depth of the parts
    float m_DeathDelay = 0.5f;    // seconds between a kill and the removal
    float m_AnimSpeed = 12.0f;    // playback speed handed to every part
    bool m_Selected = false;
    float m_CurDeathDelay = kNotDying;           // remaining death delay
    bool m_SkipExtraUndo = false;                // a snapshot was loaded while dying: no take-back
    Color m_SnakeColor{1.0f, 1.0f, 1.0f, 1.0f};  // identity across undo; one per snake of a level
    std::vector<std::string> m_PreviousConfig;   // per part: "straight", "left" or "right"
    std::vector<Point2DI> m_LastBehindTailLocal; // cells last given up by the tail, oldest first
    Sucking m_GettingSucked = Sucking::Not;
    GotKilled m_GotKilled;
    bool m_Killed = false; // a spike has caught the snake
    DropControls m_DropControls;
    ContinueSuckFunc m_Sucking;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_POI", &Snake::m_POI);
        b.Field("m_FallImpactEffect", &Snake::m_FallImpactEffect);
        b.Field("m_Body", &Snake::m_Body);
        b.Field("m_SegmentDeathEffect", &Snake::m_SegmentDeathEffect);
        b.Field("m_BodyPartsGroup", &Snake::m_BodyPartsGroup);
        b.Field("m_Head", &Snake::m_Head);
        b.Field("m_Tail", &Snake::m_Tail);
        b.Field("m_MoveEffect", &Snake::m_MoveEffect);
        b.Field("m_InvalidMoveEffect", &Snake::m_InvalidMoveEffect);
        b.Field("m_SpikedEffect", &Snake::m_SpikedEffect);
        b.Field("m_FellOffLevelEffect", &Snake::m_FellOffLevelEffect);
        b.Field("m_WakeUpEffect", &Snake::m_WakeUpEffect);
        b.Field("m_FallImpactSoundEffect", &Snake::m_FallImpactSoundEffect);
        b.Field("m_BeakDirection", &Snake::m_BeakDirection);
        b.Field("m_SnakeZOffset", &Snake::m_SnakeZOffset);
        b.Field("m_DeathDelay", &Snake::m_DeathDelay);
        b.Field("m_AnimSpeed", &Snake::m_AnimSpeed);
        b.Field("m_SnakeColor", &Snake::m_SnakeColor);
        b.Message("Setup", &Snake::Setup);
        b.Message("PushedTo", &Snake::PushedTo);
        b.Message("MovedTo", &Snake::MovedTo);
        b.Message("AdjustZ", &Snake::AdjustZ);
        b.Message("AboutToFall", &Snake::AboutToFall);
        b.Message("StoppedFalling", &Snake::StoppedFalling);
        b.Message("Kill", &Snake::KillMessage);
    }

    // ---- engine callbacks
    void Update() override; // death delay, suction steps, beak and tail squash

    // ---- overridable operations (IIsResolved, ISavesState, IGridEntryNotified)
    // True when no part animation runs, the snake is not drawn in and not dying.
    bool IsResolved() override;
    void Save(BinaryWriter& a_Sink) override;
    // Rebuilds a freshly instantiated snake from its record. False, with nothing built, when the record
    // is cut short or does not describe a snake (too few or too many parts, a trail out of range, parts
    // that do not chain): the grid then refuses the snapshot.
    bool Load(BinaryReader& a_Source) override;
    void AddedGrid() override;   // subscribes the point-of-interest search to the grid's events
    void RemovedGrid() override; // raises m_DropControls, unsubscribes

    // ---- body, moves, growth (Snake.cpp, SnakeMoves.cpp)
    // Builds shape and parts from the placeholder children (message "Setup").
    void Setup();
    // a_Direction: one of the four unit directions in x or y. True if the snake moved.
    bool Move(glm::vec3 a_Direction);
    void PerformMove(glm::vec3 a_Direction, const std::vector<Point2DI>& a_OldShape);
    // One part longer, at the back (called by the eaten fruit in a frame after the move).
    void Grow();
    void PushedTo(glm::ivec2 a_Position); // a_Position: the new head cell
    void MovedTo(glm::ivec2 a_Position);
    void GotSelected();
    void LostSelected();
    void ClassifyCurrentShape();
    // "straight", "left" or "right": the bend at a_Mid between a_Behind and a_Infront.
    static std::string ClassifyPosition(glm::vec3 a_Infront, glm::vec3 a_Mid, glm::vec3 a_Behind);
    // The bend the tail shows. It curls toward the cell it left, except when its body stands right above
    // it: a snake standing on its tail stands on the tail's tip, not on a curl half a cell up.
    static std::string ClassifyTail(glm::vec3 a_Infront, glm::vec3 a_Mid, glm::vec3 a_Behind);
    void ApplyColor();
    void AdjustZ();

    // ---- falling, death, suction (SnakeFalling.cpp)
    void AboutToFall(glm::ivec2 a_Dir);
    void StoppedFalling();
    void Kill();                     // fell below the level
    void Kill(GameObject* a_Killer); // a_Killer: the spike, or none
    void TriggerKilled();
    bool IsDead() const { return m_CurDeathDelay != kNotDying; }
    void GetSucked();
    void CheckBeakTail();
    void ContinueSuck();
    void SkipExtraUndo();
    static void ApplyParticleColor(GameObject* a_Current, const Color& a_Color);

    // ---- points of interest (SnakeRecord.cpp)
    void DetectPOI(bool& a_Unresolved);
    void DetectPOILoad();
    bool CheckPOICell(GridLogic* a_GL, Point2DI a_Cell, const POIEntry& a_Cur, int32_t a_Idx);
    // The cells DetectPOI examines for a radius, in the order it examines them (every ring's list
    // sorted again once the ring is added, so inner cells come up again with each ring).
    static std::vector<Point2DI> POISearchOrder(int32_t a_Radius);

    // ---- shared helpers
    // The nearest ancestor-or-self carrying a GridLogic, or none.
    static GridLogic* FindGL(GameObject* a_Cur);
    // Set a float parameter / trigger on every state-machine animator of a_Current and its descendants
    // (bools go through Utility::RecurseApplyBool).
    static void RecurseApplyFloat(float a_Value, const std::string& a_Key, GameObject* a_Current);
    static void RecurseApplyTrigger(const std::string& a_Trigger, GameObject* a_Current);

    // ---- queries
    std::vector<Point2DI> GetShape() const; // a copy of the occupier's shape
    GameObject* PartsContainer() const;     // the first child, or none
    Point2DI HeadCell() const;              // the grid position, or the rounded local position off-grid

  private:
    void KillMessage(const MessageArg& a_Killer); // "Kill" with no argument or with the killer
    IOccupier* Occupier() const;
    GridLogic* ParentGrid() const;
    GameObject* SpawnEffect(const std::string& a_Template) const;
    GameObject* SpawnPart(const std::string& a_Template, GameObject* a_Container);
    static void PlacePart(GameObject* a_Part, Point2DI a_Cell, float a_Depth, Point2DI a_Facing);
    static void FacePart(GameObject* a_Part, Point2DI a_Facing); // a turn about the view axis
    void ClearPOI();
};
} // namespace ff
