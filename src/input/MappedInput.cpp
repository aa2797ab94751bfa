#include "input/MappedInput.h"

#include "input/BindingsFile.h"
#include "platform/scene/Log.h"

namespace ff
{
namespace
{
constexpr std::string_view kLogPrefix = "Mapped input: ";
constexpr std::string_view kSavePrefix = "Mapped input Save: ";

std::string g_PackedRoot;
std::string g_PersistentRoot;
bool g_RootsSet = false;

std::string JoinPacked(const std::string& a_Root, std::string_view a_Name)
{
    if (a_Root.empty() || a_Root.back() == '/') return a_Root + std::string(a_Name);
    return a_Root + "/" + std::string(a_Name);
}

void Report(std::string_view a_Prefix, std::string_view a_Message)
{
    DiagnosticLog(std::string(a_Prefix) + std::string(a_Message));
}
} // namespace

std::unique_ptr<MappedInput> MappedInput::m_Instance;

MappedInput& MappedInput::Instance()
{
    if (!m_Instance)
    {
        if (!g_RootsSet)
        {
            g_PackedRoot = BindingsFile::DefaultPackedRoot();
            g_PersistentRoot = BindingsFile::DefaultPersistentRoot();
        }
        m_Instance = std::make_unique<MappedInput>(Input::Instance(), g_PackedRoot, g_PersistentRoot);
        m_Instance->LoadAtStart();
    }
    return *m_Instance;
}

void MappedInput::SetFileRoots(std::string a_PackedRoot, std::string a_PersistentRoot)
{
    g_PackedRoot = std::move(a_PackedRoot);
    g_PersistentRoot = std::move(a_PersistentRoot);
    g_RootsSet = true;
}

MappedInput::MappedInput(const Input& a_Input, std::string a_PackedRoot, std::string a_PersistentRoot)
    : ActionSet(a_Input)
{
    Action& left = CreateAction("Left");
    Action& right = CreateAction("Right");
    Action& down = CreateAction("Down");
    Action& up = CreateAction("Up");
    m_Move = &CreateTwoAxisAction(left, right, down, up);
    Action& panLeft = CreateAction("Pan Left");
    Action& panRight = CreateAction("Pan Right");
    Action& panDown = CreateAction("Pan Down");
    Action& panUp = CreateAction("Pan Up");
    m_Pan = &CreateTwoAxisAction(panLeft, panRight, panDown, panUp);
    Action& zoomIn = CreateAction("Zoom In");
    Action& zoomOut = CreateAction("Zoom Out");
    m_Zoom = &CreateOneAxisAction(zoomIn, zoomOut);
    m_Undo = &CreateAction("Undo");
    m_ChangeBird = &CreateAction("Switch Bird");
    m_ResetLevel = &CreateAction("Reset Level");
    m_Menu = &CreateAction("Menu");
    m_Accept = &CreateAction("Accept");
    m_Cancel = &CreateAction("Cancel");
    m_Redo = &CreateAction("Redo");
    m_AllActions = {m_Undo, m_ChangeBird, m_ResetLevel, m_Menu, m_Accept, m_Cancel};
    // After the others, so that a bindings file from before it loads as it always did.
    m_Hint = &CreateAction("Hint");

    // A stick must pass half its travel before a direction counts. The left stick steers the move
    // action itself, so each direction's three bindings stay free for keys and the d-pad.
    m_Move->SetDeadZones(0.5f, 0.5f);
    m_Move->SetStick(GamepadAxis::LeftX, GamepadAxis::LeftY);

    // Binding rules: one input may serve several actions; pressing an input the action already has
    // unbinds it; Escape cancels; at most three bindings per action.
    SetMaxBindingsPerAction(kMaxBindingsPerAction);
    ListenOptions& listen = Listening();
    listen.m_AllowDuplicateBindingsPerSet = true;
    listen.m_RejectRedundantBindings = true;
    listen.m_OnBindingFound = [](Action&, const Binding& a_Binding)
    { return a_Binding != Binding::FromKey(Key::Escape); };
    listen.m_OnBindingRejected = [](Action& a_Action, const Binding& a_Binding, BindingRejection)
    {
        a_Action.StopListeningForBinding();
        a_Action.RemoveBinding(a_Binding);
    };

    m_DefFile = JoinPacked(a_PackedRoot, "Mappings_default.dat");
    m_MappingsFile = a_PersistentRoot + "/SavesDir/Mappings.dat";
}

void MappedInput::LoadAtStart()
{
    if (BindingsFile::Exists(m_MappingsFile))
    {
        const BindingsLoadReport report = LoadBindingsFromFile(m_MappingsFile);
        if (!report.m_Read)
        {
            // Starting with no controls at all would leave the player stuck: use the defaults, and
            // leave the damaged file alone until the player saves new bindings.
            Report(kLogPrefix, "the player's bindings could not be used, loading the defaults");
            LoadBindingsFromFile(m_DefFile);
        }
    }
    else
    {
        LoadBindingsFromFile(m_DefFile);
    }
    LogActions();
}

namespace
{
BindingsLoadReport LoadInto(ActionSet& a_Set, const std::string& a_File)
{
    DiagnosticLog("Having stab at loading: " + a_File);
    DiagnosticLog(std::string("Exists:") + (BindingsFile::Exists(a_File) ? "True" : "False"));
    const BindingsFile::ReadResult file = BindingsFile::Read(a_File);
    if (!file.m_Ok)
    {
        Report(kLogPrefix, file.m_Error);
        BindingsLoadReport report;
        report.m_Error = file.m_Error;
        return report;
    }
    BindingsLoadReport report = a_Set.LoadFromText(file.m_Text);
    if (!report.m_Read) Report(kLogPrefix, report.m_Error + " in " + a_File);
    for (const std::string& problem : report.m_Problems)
        Report(kLogPrefix, a_File + ", " + problem);
    return report;
}

// A file that was read but lost lines to damage, or holds no binding at all. A sound file (every
// line readable) is the player's word, even where it leaves an action unbound.
bool ReadButDamaged(const BindingsLoadReport& a_Report)
{
    return a_Report.m_Read && (!a_Report.m_Problems.empty() || a_Report.m_BindingsLoaded == 0);
}
} // namespace

BindingsLoadReport MappedInput::LoadBindingsFromFile(const std::string& a_File)
{
    BindingsLoadReport report = LoadInto(*this, a_File);
    if (a_File != m_DefFile && ReadButDamaged(report)) GiveDefaultsToUnboundActions(a_File);
    // A player's file written before the hint existed names no binding for it: it takes its defaults.
    if (a_File != m_DefFile && report.m_Read && m_Hint->Bindings().empty())
    {
        MappedInput defaults(InputSource(), "", "");
        if (LoadInto(defaults, m_DefFile).m_Read)
            for (const Binding& binding : defaults.m_Hint->Bindings())
                m_Hint->AddBinding(binding);
    }
    return report;
}

void MappedInput::GiveDefaultsToUnboundActions(const std::string& a_DamagedFile)
{
    std::vector<Action*> unbound;
    for (Action* action : Actions())
        if (action->Bindings().empty()) unbound.push_back(action);
    if (unbound.empty()) return;
    MappedInput defaults(InputSource(), "", "");
    if (!LoadInto(defaults, m_DefFile).m_Read) return;
    std::string names;
    for (Action* action : unbound)
    {
        for (const Binding& binding : defaults.FindAction(action->Name())->Bindings())
            action->AddBinding(binding);
        names += (names.empty() ? "" : ", ") + action->Name();
    }
    Report(kLogPrefix, a_DamagedFile + " is damaged; the default bindings are used for " + names);
}

bool MappedInput::SaveFile()
{
    const std::string text = SaveToText();
    const std::string error = BindingsFile::Write(m_MappingsFile, text);
    if (!error.empty()) Report(kSavePrefix, error);
    DiagnosticLog(std::string_view(text).substr(0, text.size() - 1)); // without the final newline
    return error.empty();
}

void MappedInput::LogActions() const
{
    for (const Action* action : m_AllActions)
    {
        DiagnosticLog("Action: " + action->Name());
        for (const Binding& binding : action->Bindings())
            DiagnosticLog("\tBinding: " + binding.Name());
    }
}
} // namespace ff
