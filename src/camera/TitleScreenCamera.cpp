/*
 * Places and scales a logo from the orthographic camera's view on each update, so it follows
 * changes of window shape and zoom. Start resolves the logo, its box and the camera; while one of
 * them is absent LayOutLogo does nothing.
 */
#include "camera/TitleScreenCamera.h"

#include "persistence/SaveStateManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/BoxVolume.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"

#include <algorithm>

namespace ff
{
void TitleScreenCamera::Start()
{
    CameraMovementBase::Start();
    if (Engine::Exists()) m_Grid = Engine::Instance().CurrentScene().Find("Bounds");
    Clip();
    if (logo.Get() == nullptr && Engine::Exists()) logo = Engine::Instance().CurrentScene().Find("Logo");
    cam = GetCamera();
    if (GameObject* l = logo.Get()) bl = l->GetComponent<BoxVolume>();
    if (logo.Get() == nullptr || bl.Get() == nullptr)
        Utility::Log("TitleScreenCamera: no logo with a box to lay out");
    LayOutLogo();
}

void TitleScreenCamera::Update()
{
    LayOutLogo();
}

void TitleScreenCamera::LayOutLogo()
{
    GameObject* l = logo.Get();
    BoxVolume* box = bl.Get();
    Camera* camera = cam.Get();
    if (l == nullptr || box == nullptr || camera == nullptr) return;
    h = camera->m_OrthographicSize;
    w = h * camera->Aspect() * 2.0f;
    logow = box->m_Size.x;
    const glm::vec3 at = GetTransform().Position();
    l->GetTransform().SetPosition({at.x, at.y + h * m_FromTop, 0.0f});
    // A half height of 5 at aspect 1.6 gives a view 16 wide; with a box 20 wide and m_Scale 0.9
    // the scale is 0.72. A box without width skips the division and keeps scale 1.
    s = logow > 0.0f ? std::clamp(w / logow * m_Scale, 0.25f, 1.0f) : 1.0f;
    l->GetTransform().SetLocalScale({s, s, 1.0f});
}

void TitleScreenCamera::OnApplicationQuit()
{
    SaveStateManager::Instance().Save();
}
} // namespace ff
