// The widget kit on its own, headless: layout and scale, the pointer (hover, press, click, drag),
// navigation links, toggles and sliders naming themselves to the handlers they call, lists, and the
// scroll panel.
#include "test_engine.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"

using namespace ff;

namespace
{
// Records the operations it is sent and what raised them.
class OperationSpy : public Component
{
  public:
    // Kept in order of arrival, so a test can compare the whole list and catch an extra, a missing
    // or a misplaced call.
    std::vector<std::string> m_Calls;
    // Operations name their handler by text, so a handler has to be registered here under that
    // very name before a widget can reach it.
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Ping", &OperationSpy::Ping);
        b.Message("Changed", &OperationSpy::Changed);
    }
    void Ping() { m_Calls.push_back("Ping"); }
    // Asks the kit which widget raised the call, toggle first and slider second. Three characters
    // of the value are kept, so 0.6 is printed as "0.600000" and logged as "slider 0.6".
    void Changed()
    {
        if (UIToggle* t = UIKit::CurrentToggle())
            m_Calls.push_back(std::string("toggle ") + (t->Value() ? "on" : "off"));
        else if (UISlider* s = UIKit::CurrentSlider())
            m_Calls.push_back("slider " + std::to_string(s->Value()).substr(0, 3));
        else
            m_Calls.push_back("changed");
    }
};

class UiKitTest : public fftest::EngineTest
{
  protected:
    OperationSpy* m_Spy = nullptr;
    // Input, screen and kit are shared by the whole process, so each test starts by resetting
    // them. At 1280 by 720 one layout unit is one pixel, which lets the tests write plain numbers.
    void SetUp() override
    {
        EngineTest::SetUp();
        ClassRegistry::Instance().Register<OperationSpy>("OperationSpy");
        Screen::SetSize(1280, 720);
        Input::Instance().Reset();
        UIKit::Reset();
        GameObject::Create("UICamera")->AddComponent<UICamera>();
        m_Spy = GameObject::Create("Spy")->AddComponent<OperationSpy>();
    }
    void TearDown() override
    {
        Input::Instance().Reset();
        UIKit::Reset();
        EngineTest::TearDown();
    }
    // Runs one frame on the input fed since the last step. Press and release need a step each, or
    // the kit would get both in the same frame.
    void Step()
    {
        Input::Instance().BeginFrame();
        Frames(1);
        Input::Instance().EndFrame();
    }
    // Offset and size are in layout units, not pixels. Without a parent the widget is placed
    // against the window, with one against the parent's rectangle.
    template <class W>
    W* Make(const char* a_Name, glm::vec2 a_Offset, glm::vec2 a_Size, GameObject* a_Parent = nullptr)
    {
        W* w = GameObject::Create(a_Name, a_Parent)->AddComponent<W>();
        w->m_Offset = a_Offset;
        w->m_Size = a_Size;
        return w;
    }
    // Aims at the spy's object, so a test only has to name the method. The spy must exist already,
    // which SetUp sees to.
    UIOperation Op(const char* a_Method) { return UIOperation{&m_Spy->GetGameObject(), a_Method}; }
    // Mouse at a point of the interface (top-left origin).
    void MouseAt(glm::vec2 a_Point)
    {
        // Mouse input counts y from the bottom while the interface counts from the top: in a
        // window 720 high, interface y 120 is fed as 600.
        Input::Instance().FeedMouseMove({a_Point.x, Screen::Height() - a_Point.y});
    }
    void Press(bool a_Down) { Input::Instance().FeedMouseButton(MouseButton::Left, a_Down); }
    // Uses the rectangle on screen, after anchors, scale and parents, so the result can go
    // straight to MouseAt.
    static glm::vec2 Centre(const Widget& a_W)
    {
        const Rect r = a_W.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(UiKitTest, LayoutsScaleWithTheWindowFromTheirAnchors)
{
    auto* panel = Make<Widget>("Panel", {-20, 10}, {200, 100});
    // Anchor and pivot both on the right edge: 1280 - 20 - 200 puts the left side at 1060, and the
    // child's offset of 10 counts from there.
    panel->m_Anchor = {1, 0};
    panel->m_Pivot = {1, 0};
    auto* child = Make<Widget>("Child", {10, 10}, {50, 20}, &panel->GetGameObject());
    EXPECT_EQ(panel->ScreenRect(), (Rect{1060, 10, 200, 100}));
    EXPECT_EQ(child->ScreenRect(), (Rect{1070, 20, 50, 20}));
    // At scale 2 the offset grows as well: 2560 - 40 - 400 is 2120, and the child sits 20 further
    // in.
    Screen::SetSize(2560, 1440); // twice the layout size: everything twice as large, still at the right
    EXPECT_EQ(panel->ScreenRect(), (Rect{2120, 20, 400, 200}));
    EXPECT_EQ(child->ScreenRect(), (Rect{2140, 40, 100, 40}));
    // A dense screen keeps a small window's buttons readable.
    Screen::SetSize(640, 360);
    // By window size alone the scale would be 640 / 1280 = 0.5, so anything above that comes from
    // the higher density.
    Input::Instance().SetScreenDpi(192);
    EXPECT_GT(UIKit::Scale(), 0.5f);
    // The density belongs to the shared input, so it is put back to the value the other tests
    // expect.
    Input::Instance().SetScreenDpi(96);
}

TEST_F(UiKitTest, AClickIsAPressAndAReleaseOverTheSameWidget)
{
    auto* a = Make<UIButton>("A", {100, 100}, {100, 40});
    auto* b = Make<UIButton>("B", {300, 100}, {100, 40});
    a->m_OnClick = {Op("Ping")};
    b->m_OnClick = {Op("Ping")};
    MouseAt(Centre(*a));
    // A frame with the pointer resting on A comes first, so that hovering is checked apart from
    // pressing.
    Step();
    EXPECT_EQ(UIKit::HoveredObject(), &a->GetGameObject());
    EXPECT_TRUE(UIKit::IsPointerOverWidget());
    Press(true);
    Step();
    EXPECT_TRUE(a->IsHeld());
    Press(false);
    Step();
    EXPECT_EQ(m_Spy->m_Calls, std::vector<std::string>{"Ping"});
    // Pressed on A, let go over B: nothing.
    Press(true);
    // This frame makes A the pressed widget before the pointer leaves it. The release then meets
    // B, which was never pressed, so neither of them clicks.
    Step();
    MouseAt(Centre(*b));
    Press(false);
    Step();
    EXPECT_EQ(m_Spy->m_Calls.size(), 1u);
    // The two counters together still hold just the first click, which also rules out a click that
    // was counted but not reported.
    EXPECT_EQ(a->ClickCount() + b->ClickCount(), 1);
    // Off every widget there is nothing under the pointer.
    MouseAt({700, 500});
    Step();
    EXPECT_FALSE(UIKit::IsPointerOverWidget());
}

TEST_F(UiKitTest, ThePointerMeetsTheTopmostWidgetAndNotHiddenOnes)
{
    // Below spans 100 to 300 across and 100 to 200 down, so the centre of Above at 175, 145 lies
    // inside both and depth has to decide.
    auto* below = Make<UIButton>("Below", {100, 100}, {200, 100});
    auto* above = Make<UIButton>("Above", {150, 120}, {50, 50});
    above->m_Depth = -5; // lower depth lies on top
    GameObject::Create("Later")->SetActive(false);
    MouseAt(Centre(*above));
    Step();
    EXPECT_EQ(UIKit::WidgetAt(Centre(*above)), above);
    // WidgetAt looks at the widgets as they are now, so no frame is needed between a change and
    // the next question.
    above->m_TouchOnly = true; // hidden without touch
    EXPECT_EQ(UIKit::WidgetAt(Centre(*above)), below);
    // A widget that cannot be used does not catch the pointer either, and with Above hidden
    // nothing is left at that point.
    below->m_Interactable = false;
    EXPECT_EQ(UIKit::WidgetAt(Centre(*above)), nullptr);
}

TEST_F(UiKitTest, NavigationFollowsTheLinksAndSkipsHiddenWidgets)
{
    auto* a = Make<UIButton>("A", {0, 0}, {100, 40});
    auto* b = Make<UIButton>("B", {0, 50}, {100, 40});
    auto* c = Make<UIButton>("C", {0, 100}, {100, 40});
    a->m_Down = &b->GetGameObject();
    b->m_Down = &c->GetGameObject();
    c->m_Up = &b->GetGameObject();
    b->m_Up = &a->GetGameObject();
    // B stays linked in the middle of the chain but is hidden while the scheme is not touch.
    // Moving down from A has to go on through B's own link to reach C.
    b->m_TouchOnly = true;
    UIKit::SetSelected(&a->GetGameObject());
    a->GetGameObject().SendMessage("OnKey", static_cast<int>(Key::Down));
    EXPECT_EQ(UIKit::Selected(), &c->GetGameObject()) << "the hidden B is passed over";
    // The return value tells whether the key was used; with no link the selection stays where it
    // is.
    EXPECT_FALSE(c->OnKey(static_cast<int>(Key::Down))) << "no link that way";
    EXPECT_EQ(UIKit::Selected(), &c->GetGameObject());
    b->m_TouchOnly = false;
    c->OnKey(static_cast<int>(Key::Up));
    EXPECT_EQ(UIKit::Selected(), &b->GetGameObject());
    // A widget that goes away takes the selection with it.
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(UIKit::Selected(), nullptr);
}

TEST_F(UiKitTest, TogglesAndSlidersNameThemselvesToTheHandlersTheyCall)
{
    auto* toggle = Make<UIToggle>("Toggle", {0, 0}, {200, 40});
    toggle->m_OnChange = {Op("Changed")};
    toggle->OnClick();
    toggle->OnClick();
    // Without the second argument SetValue is silent, so this adds no entry to the expected list.
    toggle->SetValue(true); // showing a stored value calls nothing
    auto* slider = Make<UISlider>("Slider", {0, 100}, {400, 40});
    slider->m_OnChange = {Op("Changed")};
    slider->SetValue(0.5f);
    // An arrow key moves the slider by a tenth: 0.5 to 0.6, then back to 0.5, with a call each
    // time.
    slider->OnKey(static_cast<int>(Key::Right));
    slider->OnKey(static_cast<int>(Key::Left));
    // Passing true asks for the call, and 2.0 is cut to the upper end, so the handler sees 1.0.
    slider->SetValue(2.0f, true);
    slider->OnKey(static_cast<int>(Key::Right)); // already at the end: no change, no call
    EXPECT_EQ(m_Spy->m_Calls, (std::vector<std::string>{"toggle on", "toggle off", "slider 0.6", "slider 0.5",
                                                        "slider 1.0"}));
    // The current widget is set only while its handlers run. Were the toggle left behind, the spy
    // would report later slider changes as toggle changes.
    EXPECT_EQ(UIKit::CurrentToggle(), nullptr);
    EXPECT_EQ(UIKit::CurrentSlider(), nullptr);

    // Dragging the knob to the left end.
    const Rect r = slider->ScreenRect();
    // The press has to land on the slider first; the button then stays down while only x moves, to
    // the left edge, which stands for 0.
    MouseAt(Centre(*slider));
    Step();
    Press(true);
    Step();
    MouseAt({r.x, r.y + r.height / 2});
    Step();
    Press(false);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiKitTest, AListOpensOnAClickAndTakesAnItemByPointerOrByKeys)
{
    auto* list = Make<UIPopupList>("List", {100, 100}, {200, 40});
    list->m_Items = {"Low", "Medium", "High"};
    list->m_Selection = "Low";
    list->m_OnChange = {Op("Changed")};
    MouseAt(Centre(*list));
    Press(true);
    Step();
    Press(false);
    Step();
    ASSERT_TRUE(list->IsOpen());
    // Item rectangles are asked for once the list is open; index 2 is High, and ten pixels in from
    // the corner is inside it.
    const Rect high = list->ItemRect(2);
    MouseAt({high.x + 10, high.y + 10});
    Step();
    EXPECT_EQ(UIKit::HoveredWidget(), list) << "an open list takes the pointer over its items";
    Press(true);
    Step();
    Press(false);
    Step();
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->m_Selection, "High");

    // By keys: open, down (stops at the last item), up, accept.
    UIKit::SetScheme(ControlScheme::Controller);
    list->OnClick();
    // Opening starts the highlight at the current selection, High, so two steps up go from 2 to 0
    // and the next click accepts Low.
    EXPECT_EQ(list->Highlighted(), 2);
    list->OnKey(static_cast<int>(Key::Up));
    list->OnKey(static_cast<int>(Key::Up));
    list->OnClick();
    EXPECT_EQ(list->m_Selection, "Low");
    // One call for each item taken, High and Low; opening and moving the highlight call nothing.
    EXPECT_EQ(m_Spy->m_Calls.size(), 2u);

    // A click elsewhere closes it unchanged.
    UIKit::SetScheme(ControlScheme::Mouse);
    list->Open();
    MouseAt({900, 600});
    Press(true);
    Step();
    Press(false);
    Step();
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->m_Selection, "Low");
}

TEST_F(UiKitTest, AScrollPanelShowsOnlyWhatFitsAndScrollsTheSelectionIntoView)
{
    auto* panel = Make<UIScrollPanel>("Panel", {100, 100}, {200, 100});
    // A content of 250 in a panel of 100 leaves 150 to scroll. Rows are 50 high, so the first two
    // fit and the third begins right at the lower edge.
    panel->m_ContentHeight = 250;
    std::vector<UIButton*> rows;
    for (int i = 0; i < 5; ++i)
    {
        rows.push_back(Make<UIButton>(("Row" + std::to_string(i)).c_str(), {0, 50.0f * i}, {200, 50},
                                      &panel->GetGameObject()));
        if (i > 0)
        {
            // Links run both ways, but the loop below uses only the downward ones.
            rows[i - 1]->m_Down = &rows[i]->GetGameObject();
            rows[i]->m_Up = &rows[i - 1]->GetGameObject();
        }
    }
    EXPECT_TRUE(rows[1]->IsShown());
    EXPECT_FALSE(rows[2]->IsShown());
    UIKit::SetSelected(&rows[0]->GetGameObject());
    // The selection is read afresh each time because the key must go to the row just reached. Rows
    // out of view are not skipped as hidden ones are; the panel scrolls to them.
    for (int i = 0; i < 3; ++i)
        UIKit::Selected()->SendMessage("OnKey", static_cast<int>(Key::Down));
    EXPECT_EQ(UIKit::Selected(), &rows[3]->GetGameObject());
    // Row 3 covers 150 to 200 of the content, so its lower edge meets the panel's at a scroll of
    // 200 - 100 = 100.
    EXPECT_FLOAT_EQ(panel->m_Scroll, 100.0f);
    EXPECT_TRUE(rows[3]->IsShown());
    EXPECT_FALSE(rows[0]->IsShown());
    // The wheel over it scrolls, within the content.
    MouseAt(Centre(*rows[3]));
    // A negative wheel moves down the content. Ten notches each way overshoot, so both ends of the
    // range are tested while the pointer stays over the panel.
    Input::Instance().FeedWheel(-10.0f);
    Step();
    EXPECT_FLOAT_EQ(panel->m_Scroll, panel->MaxScroll());
    Input::Instance().FeedWheel(10.0f);
    Step();
    EXPECT_FLOAT_EQ(panel->m_Scroll, 0.0f);
}

TEST_F(UiKitTest, WidgetsDrawHeadlessIntoTheInterfacePassOnlyWhenShown)
{
    auto* button = Make<UIButton>("B", {0, 0}, {100, 40});
    button->m_Text = "Go";
    // Drawing between BeginPass and EndPass is collected as commands, so it can be counted without
    // a window.
    Gui::BeginPass();
    Engine().RenderInterfacePass();
    const std::vector<GuiCommand> shown = Gui::EndPass();
    EXPECT_EQ(shown.size(), 2u); // the box and the caption
    // A hidden widget must add neither box nor caption, hence an empty pass and not just a shorter
    // one.
    button->m_TouchOnly = true;
    Gui::BeginPass();
    Engine().RenderInterfacePass();
    EXPECT_TRUE(Gui::EndPass().empty());
}
} // namespace
