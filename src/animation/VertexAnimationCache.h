// The store of every point-cache animation the game ships, grouped by the model they animate.
//
// The packed index "/PC2.bin" is a run of text strings in the stream encoding (a 7-bit length prefix
// counted in UTF-8 bytes, then the text), one after the other to the end of the file, with no count or
// header. Each string is the packed path of one animation file, e.g. "/PC2Files/Head/Idle.pc2". The
// group of a file is its folder with "/PC2Files/" taken out ("Head"), its name the file name without
// extension ("Idle").
//
// The store is a singleton: the first Instance() reads and decodes everything at once (a one-time pause
// on the main thread) and it is never reloaded. Vertex animators take their model's group and keep
// pointers to the animations, which stay valid and unchanged for the rest of the run.
#pragma once

#include "animation/PointCacheFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class VertexAnimationCache
{
  public:
    using AnimationMap = std::map<std::string, PointCacheFile>; // animation name -> animation
    // Reads a whole packed file by its path below the packed-files root ("/PC2.bin"); nothing if it
    // cannot be read.
    using PackedFileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>;

    // ---- the singleton
    // The store; the first call builds it through ReadPackedFile before returning.
    static VertexAnimationCache& Instance();

    // The animations of the group a_Directory ("Head"), or nullptr if no index entry names that group.
    const AnimationMap* GetAnimations(const std::string& a_Directory) const;

    // ---- reading packed files
    // Packed files are read through this one function. By default it reads root + path from the
    // ordinary file system, the root being set with SetPackedFilesRoot ("data" until then). Both
    // settings must be made before the first Instance().
    static std::optional<std::vector<std::uint8_t>> ReadPackedFile(const std::string& a_Path);
    static void SetPackedFileReader(PackedFileReader a_Reader); // nullptr restores the default reader
    static void SetPackedFilesRoot(std::string a_Root);
    static const std::string& PackedFilesRoot();

    // ---- building a store directly (tools and tests; the game uses Instance())
    explicit VertexAnimationCache(const PackedFileReader& a_Reader);
    VertexAnimationCache(const VertexAnimationCache&) = delete;
    VertexAnimationCache& operator=(const VertexAnimationCache&) = delete;

    // ---- keys of an index entry
    static std::string GroupName(std::string_view a_Path);     // "/PC2Files/Head/Idle.pc2" -> "Head"
    static std::string AnimationName(std::string_view a_Path); // "/PC2Files/Head/Idle.pc2" -> "Idle"

  private:
    void Build(const PackedFileReader& a_Reader);

    static std::unique_ptr<VertexAnimationCache> m_Instance;
    std::map<std::string, AnimationMap> m_Anims; // group name -> animations
};
} // namespace ff
