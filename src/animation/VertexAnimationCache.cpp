/*
 * Turns the packed index into a two-level map: group name, then animation name, then decoded
 * animation. Build walks the index string by string; each path is read through the given reader,
 * decoded by PointCacheFile and filed under the keys that GroupName and AnimationName derive from
 * it. The custom reader and the root are shared settings consulted at each read, so changing them
 * after the store is built does not alter what it holds. A fault in the index ends the walk and
 * keeps the earlier entries.
 */
#include "animation/VertexAnimationCache.h"

#include "platform/scene/Log.h"

#include <fstream>
#include <iterator>

namespace ff
{
namespace
{
const char* const kIndexPath = "/PC2.bin";

// Empty until a reader is set, which is how ReadPackedFile knows to use the ordinary file system.
// As a static inside the function, it is constructed before its first use.
VertexAnimationCache::PackedFileReader& CustomReader()
{
    static VertexAnimationCache::PackedFileReader reader;
    return reader;
}

// Packed paths begin with a slash, so the root needs none at its end: "data" and "/PC2.bin" give
// "data/PC2.bin".
std::string& Root()
{
    static std::string root = "data";
    return root;
}

std::optional<std::vector<std::uint8_t>> ReadOrdinaryFile(const std::string& a_Path)
{
    std::ifstream in(a_Path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Reads the next string of the index at a_At: a 7-bit length prefix of at most five bytes, then the text.
// Returns false with a_Error set when the prefix is malformed or the text runs past the end.
bool ReadIndexString(const std::vector<std::uint8_t>& a_Bytes, std::size_t& a_At, std::string& a_Out,
                     std::string& a_Error)
{
    std::uint64_t length = 0;
    for (int i = 0;; ++i)
    {
        if (a_At >= a_Bytes.size())
        {
            a_Error = "the index ends inside a length prefix";
            return false;
        }
        const std::uint8_t b = a_Bytes[a_At++];
        // Each byte adds seven bits, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Five bytes
        // can carry 35 bits, hence the 64-bit sum.
        length |= static_cast<std::uint64_t>(b & 0x7Fu) << (7 * i);
        if ((b & 0x80u) == 0) break;
        if (i == 4)
        {
            a_Error = "the index holds a malformed length prefix";
            return false;
        }
    }
    if (length > 0x7FFFFFFFu)
    {
        a_Error = "the index holds a negative string length";
        return false;
    }
    // The length is compared with the bytes left, not added to a_At. The position is never past
    // the end here, so the subtraction cannot wrap.
    if (length > a_Bytes.size() - a_At)
    {
        a_Error = "the index ends inside a name (" + std::to_string(length) + " bytes announced, " +
                  std::to_string(a_Bytes.size() - a_At) + " left)";
        return false;
    }
    a_Out.assign(reinterpret_cast<const char*>(a_Bytes.data() + a_At), static_cast<std::size_t>(length));
    a_At += static_cast<std::size_t>(length);
    return true;
}

std::string Normalised(std::string_view a_Path)
{
    std::string path(a_Path);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
} // namespace

std::unique_ptr<VertexAnimationCache> VertexAnimationCache::m_Instance;

VertexAnimationCache& VertexAnimationCache::Instance()
{
    if (!m_Instance)
        m_Instance = std::make_unique<VertexAnimationCache>(&VertexAnimationCache::ReadPackedFile);
    return *m_Instance;
}

VertexAnimationCache::VertexAnimationCache(const PackedFileReader& a_Reader)
{
    Build(a_Reader);
}

const VertexAnimationCache::AnimationMap*
VertexAnimationCache::GetAnimations(const std::string& a_Directory) const
{
    const auto it = m_Anims.find(a_Directory);
    return it == m_Anims.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::uint8_t>> VertexAnimationCache::ReadPackedFile(const std::string& a_Path)
{
    if (CustomReader()) return CustomReader()(a_Path);
    return ReadOrdinaryFile(Root() + a_Path);
}

void VertexAnimationCache::SetPackedFileReader(PackedFileReader a_Reader)
{
    CustomReader() = std::move(a_Reader);
}
void VertexAnimationCache::SetPackedFilesRoot(std::string a_Root)
{
    Root() = std::move(a_Root);
}
const std::string& VertexAnimationCache::PackedFilesRoot()
{
    return Root();
}

std::string VertexAnimationCache::GroupName(std::string_view a_Path)
{
    const std::string path = Normalised(a_Path);
    const std::size_t slash = path.rfind('/');
    // The folder part as path functions give it: nothing without a slash, the root for a top-level file.
    const std::string folder = slash == std::string::npos ? std::string()
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    // Every occurrence of "/PC2Files/" is taken out in one pass from left to right.
    const std::string marker = "/PC2Files/";
    std::string group;
    std::size_t from = 0;
    // The folder "/PC2Files/Head" leaves "Head", and "/PC2Files/A/B" leaves "A/B". A file directly
    // in "/PC2Files" keeps the group "/PC2Files", because its folder part lacks the marker's
    // closing slash.
    for (std::size_t at; (at = folder.find(marker, from)) != std::string::npos; from = at + marker.size())
        group.append(folder, from, at - from);
    group.append(folder, from, std::string::npos);
    return group;
}

std::string VertexAnimationCache::AnimationName(std::string_view a_Path)
{
    const std::string path = Normalised(a_Path);
    const std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "Turn.Left.pc2" becomes "Turn.Left", and a name without a dot
    // stays whole.
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.erase(dot);
    return file;
}

void VertexAnimationCache::Build(const PackedFileReader& a_Reader)
{
    const std::optional<std::vector<std::uint8_t>> index = a_Reader(kIndexPath);
    if (!index)
    {
        DiagnosticLog("the point-cache index /PC2.bin could not be read");
        return;
    }
    std::size_t at = 0;
    // A string takes at least its one prefix byte, so each round moves on and the walk ends.
    while (at < index->size())
    {
        std::string name, error;
        if (!ReadIndexString(*index, at, name, error))
        {
            DiagnosticLog(error);
            return;
        }
        PointCacheFile file;
        // The result is not tested: a file that failed to load is still filed with whatever
        // samples it kept, so a lookup finds its name.
        file.Load(name, a_Reader(name));

        AnimationMap& group = m_Anims[GroupName(name)];
        const std::string anim = AnimationName(name);
        // The first entry wins, as emplace does not replace. Different paths can meet here, since
        // the extension is not part of the key: "/PC2Files/Head/Idle.pc2" and
        // "/PC2Files/Head/Idle.bin" are both "Idle" of "Head".
        if (!group.emplace(anim, std::move(file)).second)
        {
            // A second entry under the same keys ends the index; what was read before it stays.
            DiagnosticLog("the point-cache index lists the animation " + anim + " of group " +
                          GroupName(name) + " twice, at " + name);
            return;
        }
    }
}
} // namespace ff
