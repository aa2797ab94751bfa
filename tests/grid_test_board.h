// A small level built in code for the grid tests, drawn as a picture (top line first, bottom line
// is row 0):
//
//   #  wall (static)                 1-9  pushable box; equal digits form one rigid box
//   B  box from the Pieces/Box template    D  dynamic piece that cannot be pushed
//   M  the mover: a one-cell dynamic piece that steps when told (a snake stand-in without a body)
//   S  a one-cell snake               *  fruit (static occupier)
//   ^  spike: static, holds up everything but snakes
//   T  static-transparent piece       G  open goal, g closed goal (no occupier)
//
// Every dynamic piece carries a Probe that writes the grid's messages to Events() as
// "<piece> <message> <x>,<y>", so tests can check what arrived and in which order.
#pragma once

#include "app/register_components.h"
#include "art/BoardArt.h"
#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/SaveStateManager.h"
#include "persistence/TransformSaver.h"
#include "pieces/Food.h"
#include "pieces/Snake.h"
#include "pieces/WormGoal.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fftest
{
namespace fs = std::filesystem;

using ff::GameObject;
using ff::GridLogic;
using ff::Point2DI;

inline constexpr Point2DI kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};
inline constexpr float kFrame = 1.0f / 60.0f;

inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

inline std::string CellText(glm::ivec2 a_Cell)
{
    return std::to_string(a_Cell.x) + "," + std::to_string(a_Cell.y);
}

// Records the grid's messages to a piece.
class Probe : public ff::Component
{
  public:
    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Message("PushedTo", &Probe::PushedTo);
        b.Message("MovedTo", &Probe::MovedTo);
        b.Message("AboutToFall", &Probe::AboutToFall);
        b.Message("StoppedFalling", &Probe::StoppedFalling);
        b.Message("Kill", &Probe::Kill);
    }
    void PushedTo(glm::ivec2 a_Cell) { Record("PushedTo " + CellText(a_Cell)); }
    void MovedTo(glm::ivec2 a_Cell) { Record("MovedTo " + CellText(a_Cell)); }
    void AboutToFall(glm::ivec2 a_Dir) { Record("AboutToFall " + CellText(a_Dir)); }
    void StoppedFalling() { Record("StoppedFalling"); }
    void Kill() { Record("Kill"); }

  private:
    void Record(const std::string& a_What) { Events().push_back(GetGameObject().Name() + " " + a_What); }
};

// Steps one cell when told, and holds the step open for one frame afterwards as a snake does while
// it animates, so that the step cycle sees the move and records it.
class Mover : public ff::Component, public ff::IIsResolved
{
  public:
    bool Step(Point2DI a_Direction)
    {
        GridLogic* grid = GetGameObject().Parent()->GetComponent<GridLogic>();
        bool moved = grid->TryMoveNewShape(&GetGameObject(), grid->GetPosition(&GetGameObject()), a_Direction,
                                           ff::IOccupier::GetShape(&GetGameObject()));
        if (moved) m_Busy = true;
        return moved;
    }
    bool IsResolved() override { return !m_Busy; }
    void Update() override { m_Busy = false; }

  private:
    bool m_Busy = false;
};

// A level condition that is never met, so that every resolved step is recorded.
class NeverDone : public ff::Component, public ff::IGoal
{
  public:
    bool Completed() override { return false; }
};

// Holds up everything but snakes.
class TestSpike : public ff::StaticOccupier
{
  public:
    bool Blocks(GameObject* a_GO) override { return a_GO->GetComponent<ff::Snake>() == nullptr; }
};

// Stands in for the in-level camera's active snake colour.
class ColorHolder : public ff::Component, public ff::ISnakeColorHolder
{
  public:
    ff::Color GetCurColor() const override { return m_Color; }
    void SetCurColor(const ff::Color& a_Color) override
    {
        m_Color = a_Color;
        ++m_SetCount;
    }
    ff::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int m_SetCount = 0;
};

// Captures every log line while alive.
class LogLines
{
  public:
    LogLines()
    {
        ff::SetLogCapture([this](std::string_view a_Line) { m_Lines.emplace_back(a_Line); });
    }
    ~LogLines() { ff::SetLogCapture(nullptr); }
    bool Contains(std::string_view a_Part) const
    {
        return std::any_of(m_Lines.begin(), m_Lines.end(),
                           [&](const std::string& l) { return l.find(a_Part) != std::string::npos; });
    }
    std::vector<std::string> m_Lines;
};

inline void RegisterTestClasses()
{
    ff::RegisterComponents();
    ff::RegisterBoardArt();
    auto& r = ff::ClassRegistry::Instance();
    r.Register<Probe>("TestProbe");
    r.Register<Mover>("TestMover");
    r.Register<NeverDone>("TestNeverDone");
    r.Register<TestSpike>("TestSpike");
    r.Register<ColorHolder>("TestColorHolder");
}

// The game's templates plus the test pieces, in a data folder of their own.
class TestData
{
  public:
    static const fs::path& Dir()
    {
        static TestData data;
        return data.m_Dir;
    }
    ~TestData() { fs::remove_all(m_Dir); }

  private:
    TestData() : m_Dir(fs::temp_directory_path() / ("fruitfall_grid_" + std::to_string(getpid())))
    {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "templates" / "Test");
        fs::copy(fs::path(FRUITFALL_TEST_DATA) / "templates", m_Dir / "templates",
                 fs::copy_options::recursive);
        Write("M", R"({"name": "M", "components": [{"type": "DynamicOccupier", "m_Shape": [[0, 0]]},
                      {"type": "TransformSaver"}, {"type": "TestMover"}]})");
        Write("Dust", R"({"name": "Dust"})");
        Write("Fruit", R"({"name": "Fruit", "components": [{"type": "StaticOccupier", "m_Shape": [[0, 0]]},
                          {"type": "Food"}, {"type": "TransformSaver"}],
                          "children": [{"name": "Look", "components": [{"type": "FruitLegacyController"}]}]})");
    }
    void Write(const std::string& a_Name, const std::string& a_Json)
    {
        std::ofstream(m_Dir / "templates" / "Test" / (a_Name + ".json")) << a_Json;
    }
    fs::path m_Dir;
};

class Board
{
  public:
    explicit Board(std::vector<std::string> a_Picture = {}, float a_DeathY = -1.0f,
                   const std::filesystem::path& a_DataDir = FRUITFALL_TEST_DATA)
    {
        RegisterTestClasses();
        ff::SaveStateManager::Instance().Reset();
        if (ff::Resources::DataDir() != a_DataDir) ff::Resources::SetDataDir(a_DataDir);
        Events().clear();
        m_GridObject = GameObject::Create("GridLogic");
        m_Grid = m_GridObject->AddComponent<GridLogic>();
        m_GridObject->AddComponent<NeverDone>();
        m_Grid->m_DeathY = a_DeathY;
        m_Grid->m_Width = a_Picture.empty() ? 10.0f : static_cast<float>(a_Picture[0].size());
        m_Grid->m_Height = a_Picture.empty() ? 10.0f : static_cast<float>(a_Picture.size());
        Draw(a_Picture);
    }

    // ---- building
    GameObject* Piece(const std::string& a_Name, Point2DI a_At)
    {
        GameObject* piece = GameObject::Create(a_Name, m_GridObject);
        piece->GetTransform().SetLocalPosition(static_cast<glm::vec3>(a_At));
        return piece;
    }
    template <class Occupier>
    GameObject* Occupying(const std::string& a_Name, Point2DI a_At, std::vector<Point2DI> a_Shape = {{0, 0}},
                          bool a_Pushable = false)
    {
        GameObject* piece = Piece(a_Name, a_At);
        auto* occupier = piece->AddComponent<Occupier>();
        occupier->m_Shape = std::move(a_Shape);
        occupier->m_Pushable = a_Pushable;
        if constexpr (std::is_same_v<Occupier, ff::DynamicOccupier>) piece->AddComponent<Probe>();
        return piece;
    }
    GameObject* Template(const std::string& a_Path, Point2DI a_At)
    {
        GameObject* piece = ff::Resources::Instantiate(a_Path, m_GridObject);
        EXPECT_NE(piece, nullptr) << a_Path;
        piece->GetTransform().SetLocalPosition(static_cast<glm::vec3>(a_At));
        piece->AddComponent<Probe>();
        return piece;
    }

    // The first frame registers every child and records the first snapshot.
    void Start() { m_Engine.Frame(kFrame); }
    void Frame(int a_Count = 1)
    {
        for (int i = 0; i < a_Count; ++i)
            m_Engine.Frame(kFrame);
    }
    // Runs frames until the step has resolved and stays so; false when it never does.
    bool Settle(int a_MaxFrames = 2000)
    {
        int quiet = 0;
        for (int i = 0; i < a_MaxFrames; ++i)
        {
            m_Engine.Frame(kFrame);
            quiet = m_Grid->IsResolved() && m_Grid->TestResolved() ? quiet + 1 : 0;
            if (quiet >= 3) return true;
        }
        return false;
    }

    GameObject* Named(const std::string& a_Name) const
    {
        for (GameObject* child : m_GridObject->Children())
            if (child->Name() == a_Name && !child->IsDestroyRequested()) return child;
        return nullptr;
    }
    Point2DI At(const std::string& a_Name) const { return m_Grid->GetPosition(Named(a_Name)); }
    bool Step(Point2DI a_Direction, const std::string& a_Mover = "M")
    {
        return Named(a_Mover)->GetComponent<Mover>()->Step(a_Direction);
    }

    // The registry drawn in the picture notation: per cell the first piece by the precedence below,
    // one character per piece (the first character of its name; template boxes show as B).
    std::vector<std::string> Picture() const
    {
        static const std::string precedence = "MS123456789BD*^GgT#";
        int w = static_cast<int>(m_Grid->m_Width), h = static_cast<int>(m_Grid->m_Height);
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                size_t best = std::string::npos;
                for (GameObject* o : m_Grid->WhatOccupies({x, y}))
                    best = std::min(best, precedence.find(o->Name()[0]));
                if (best != std::string::npos) rows[h - 1 - y][x] = precedence[best];
            }
        return rows;
    }

    ff::Engine m_Engine;
    GameObject* m_GridObject = nullptr;
    GridLogic* m_Grid = nullptr;

  private:
    void Draw(const std::vector<std::string>& a_Picture)
    {
        std::map<char, std::vector<Point2DI>> boxes; // digit -> cells, bottom row first
        int h = static_cast<int>(a_Picture.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < static_cast<int>(a_Picture[h - 1 - y].size()); ++x)
            {
                char c = a_Picture[h - 1 - y][x];
                Point2DI at{x, y};
                std::string name(1, c);
                switch (c)
                {
                case '#':
                    Occupying<ff::StaticOccupier>(name, at);
                    break;
                case '*':
                    Occupying<ff::StaticOccupier>(name, at)->AddComponent<ff::Food>();
                    break;
                case '^':
                    Occupying<TestSpike>(name, at);
                    break;
                case 'T':
                    Occupying<ff::StaticTransparentOccupier>(name, at);
                    break;
                case 'D':
                    Occupying<ff::DynamicOccupier>(name, at);
                    break;
                case 'B':
                    Template("Pieces/Box", at);
                    break;
                case 'M':
                    Occupying<ff::DynamicOccupier>(name, at)->AddComponent<Mover>();
                    break;
                case 'S':
                    Occupying<ff::DynamicOccupier>(name, at)->AddComponent<ff::Snake>();
                    break;
                case 'G':
                case 'g':
                    Piece(name, at)->AddComponent<ff::WormGoal>()->m_Open = c == 'G';
                    break;
                default:
                    if (c >= '1' && c <= '9') boxes[c].push_back(at);
                }
            }
        for (auto& [digit, cells] : boxes)
        {
            Point2DI origin = cells.front();
            std::vector<Point2DI> shape;
            for (Point2DI cell : cells)
                shape.push_back(cell - origin);
            Occupying<ff::DynamicOccupier>(std::string(1, digit), origin, shape, true);
        }
    }
};
} // namespace fftest
