#include "pieces/Food.h"

#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/GameObject.h"

namespace ff
{
void Food::Update()
{
    GameObject* snake = m_ToEat.Get();
    if (snake == nullptr) return;
    if (Snake* eater = snake->GetComponent<Snake>()) eater->Grow();
    GameObject& self = GetGameObject();
    if (GameObject* parent = self.Parent())
        if (GridLogic* grid = parent->GetComponent<GridLogic>(); grid != nullptr && grid->IsRegistered(&self))
            grid->Remove(&self);
    m_ToEat = nullptr;
    GameObject::Destroy(&self);
}
} // namespace ff
