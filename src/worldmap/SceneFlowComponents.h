// The small components that hand the game over from one scene to the next.
//
//   TitleScreenSaver   on every level scene: remembers its tile set in the progress store, so that
//                      the next start shows that tile set's title screen
//   AnyKeyToScene      a key press fades out (on the following frame, through the scene transition on
//                      the object named m_Camera) to the title screen, or with m_ToPlay set to where the
//                      title's play leads
//   SplashToWorldmap   a key press or a touch loads the scene at position 1 of the scene list
//   CreditsDone        a touch, a single action, or a mouse button ends the credits: fade out to the
//                      title screen
//   EventRelay         animation-clip events animEvent / animEvent2 / animEvent3 send the message named
//                      by eventToSend / event2ToSend / event3ToSend, upwards when sendToParent is set
//   RetailDemoHandler  survives scene loads; each time the application gains the focus the progress
//                      starts over (level states cleared, settings kept) at the boot scene. Shipped in
//                      no scene.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class ScreenTransitionHandler;

class TitleScreenSaver : public Component
{
  public:
    std::string m_TileSet;
    std::string m_TilesetName; // a display name; nothing reads it

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_TileSet", &TitleScreenSaver::m_TileSet);
        b.Field("m_TilesetName", &TitleScreenSaver::m_TilesetName);
    }

    void Start() override;

  private:
    void LevelFinished() {} // held on the grid's FinnishedLevel so that the event has a subscriber
};

class AnyKeyToScene : public Component
{
  public:
    std::string m_Camera = "GameCamera"; // the object carrying the scene transition
    bool m_AnyKey = false;               // a key went down in the previous frame
    bool m_ToPlay = false;               // lead where the title's play leads instead of the title

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Camera", &AnyKeyToScene::m_Camera);
        b.Field("m_AnyKey", &AnyKeyToScene::m_AnyKey);
        b.Field("m_ToPlay", &AnyKeyToScene::m_ToPlay);
    }

    void Update() override;
};

class SplashToWorldmap : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}
    void Update() override;
};

class CreditsDone : public Component
{
  public:
    bool isDone = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("isDone", &CreditsDone::isDone);
    }

    void Update() override;
    void Done();
};

class EventRelay : public Component
{
  public:
    bool sendToParent = true;
    std::string eventToSend = "LoadLevel";
    std::string event2ToSend = "LoadLevel";
    std::string event3ToSend = "LoadLevel";

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("sendToParent", &EventRelay::sendToParent);
        b.Field("eventToSend", &EventRelay::eventToSend);
        b.Field("event2ToSend", &EventRelay::event2ToSend);
        b.Field("event3ToSend", &EventRelay::event3ToSend);
        b.Message("animEvent", &EventRelay::animEvent);
        b.Message("animEvent2", &EventRelay::animEvent2);
        b.Message("animEvent3", &EventRelay::animEvent3);
    }

    void animEvent() { Relay(eventToSend); }
    void animEvent2() { Relay(event2ToSend); }
    void animEvent3() { Relay(event3ToSend); }

  private:
    void Relay(const std::string& a_Message);
};

class RetailDemoHandler : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}
    void Start() override;
    void OnApplicationFocus(bool a_Focused) override;
};

// The first scene transition of the current scene, or nullptr.
ScreenTransitionHandler* FirstTransitionInScene();
} // namespace ff
