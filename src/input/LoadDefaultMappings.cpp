/*
 * Restores the default controls through a set it points to but does not own, so the set must
 * outlive it.
 */
#include "input/LoadDefaultMappings.h"

#include "input/MappedInput.h"

namespace ff
{
LoadDefaultMappings::LoadDefaultMappings(MappedInput& a_Set) : m_Set(&a_Set) {}

void LoadDefaultMappings::DoLoadDefaultMappings()
{
    m_Set->LoadBindingsFromFile(m_Set->DefFile());
    m_Set->SaveFile();
    if (m_RefreshLabels) m_RefreshLabels();
}
} // namespace ff
