// Packs the readable default bindings into the shipped bindings file.
//
//     ff_pack_bindings SOURCE.txt OUTPUT.dat
//
// The source is loaded into the game's own action map first: any skipped line, or an action without a
// key and a pad binding, fails the build, so the shipped defaults always load cleanly.
#include "input/BindingsFile.h"
#include "input/MappedInput.h"
#include "persistence/PlatformSpecific.h"
#include "platform/input/Input.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ff_pack_bindings SOURCE.txt OUTPUT.dat\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "%s: cannot open\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    ff::Input input;
    ff::MappedInput set(input, "", "");
    const ff::BindingsLoadReport report = set.LoadFromText(text);
    bool ok = report.m_Read;
    if (!report.m_Read) std::fprintf(stderr, "%s: %s\n", argv[1], report.m_Error.c_str());
    for (const std::string& problem : report.m_Problems)
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
        ok = false;
    }
    for (const ff::Action* action : set.Actions())
    {
        bool key = false, pad = false;
        for (const ff::Binding& b : action->Bindings())
        {
            key = key || b.m_Source == ff::BindingSource::Key;
            pad = pad || b.m_Source == ff::BindingSource::GamepadButton ||
                  b.m_Source == ff::BindingSource::GamepadAxis;
        }
        if (report.m_Read && (!key || !pad))
        {
            std::fprintf(stderr, "%s: \"%s\" needs a key and a pad binding\n", argv[1],
                         action->Name().c_str());
            ok = false;
        }
    }
    if (!ok) return 1;

    // The shipped file holds the canonical text form, exactly as the game writes the player's file.
    // Files are written only below the persistent folder, so the output's folder stands in for it here.
    ff::PlatformSpecific::File::SetPersistentRoot(std::filesystem::absolute(argv[2]).parent_path().string());
    const std::string error = ff::BindingsFile::Write(argv[2], set.SaveToText());
    if (!error.empty())
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
