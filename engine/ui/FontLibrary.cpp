#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "engine/core/Content.h"
#include "engine/core/JsonPlaces.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

constexpr const char* kFontsFile = "assets/fonts.json";
namespace {

// Path and index together identify a face. The ordering serves as the key of the open-face cache,
// and FaceFor also uses it to test equality.
struct FaceFile {
    std::string path;
    int index = 0;  // the face within a collection file
    bool operator<(const FaceFile& o) const {
        return std::tie(path, index) < std::tie(o.path, o.index);
    }
};

struct Chain {
    bool bold = false;
    int declared = 0;  // faces named in assets/fonts.json
    std::vector<FaceFile> files;
    // Pixel size -> the faces at that size, chain order: the first is opened at once, each
    // other only when a character needs it (a face at a size holds a few hundred kilobytes,
    // the CJK ones the most), so a Latin screen never opens the CJK faces.
    std::map<int, std::vector<TTF_Font*>> bySize;
    std::map<char32_t, int> lastResort;  // chars found outside the chain -> face
};

// Goes through unsigned char because tolower is undefined for negative values, which bytes of
// non-ASCII names can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Returns the same pattern it was given, so the caller still has to destroy it. Both substitutions
// have to run before FcFontMatch.
FcPattern* Prepared(FcPattern* p, bool bold) {
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// The file name belongs to the pattern, so it is copied here, and callers destroy the match
// afterwards.
std::optional<FaceFile> FileOf(FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FaceFile{reinterpret_cast<const char*>(file), index};
}

// The installed face of a family, or nothing: fontconfig always answers with some font, so
// the answer counts only if its family is the one asked for.
std::optional<FaceFile> FindFamily(const std::string& family, bool bold) {
    FcPattern* p = Prepared(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())), bold);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    if (!match) return std::nullopt;
    std::optional<FaceFile> found;
    FcChar8* name = nullptr;
    // A face can carry several family names, for example in different languages; any one of them
    // may match, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) {
            found = FileOf(match);
            break;
        }
    FcPatternDestroy(match);
    return found;
}

// Any installed face whose charset has `c`.
std::optional<FaceFile> FindCovering(char32_t c, bool bold) {
    FcPattern* p = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, c);
    FcPatternAddCharSet(p, FC_CHARSET, set);
    Prepared(p, bold);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    FcPatternDestroy(p);
    FcCharSetDestroy(set);
    if (!match) return std::nullopt;
    std::optional<FaceFile> found;
    FcCharSet* has = nullptr;
    // The match is merely the closest font, so its charset is checked for the character before it
    // counts.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, c))
        found = FileOf(match);
    FcPatternDestroy(match);
    return found;
}

// A font file mapped into memory, read-only. FreeType reads glyphs lazily: from a file opened
// through stdio two processes of a fork share the file offset, so one's seek lands under the
// other's read and both get wrong glyphs (wrong widths, or a crash). Read from memory nothing is
// shared, and the pages are the system's file cache rather than the heap.
struct MappedFile {
    const void* data = nullptr;
    std::size_t size = 0;
};

MappedFile Map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    MappedFile m;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p =
            ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) m = {p, static_cast<std::size_t>(st.st_size)};
    }
    ::close(fd);  // the mapping keeps the pages
    return m;
}

}  // namespace

struct FontLibrary::Impl {
    std::map<std::string, Chain, std::less<>> chains;
    std::map<std::pair<FaceFile, int>, TTF_Font*> open;  // (file, size) -> font
    std::map<std::string, MappedFile> files;  // never unmapped: the faces read them to the end
    bool ttf = false;
    std::string contentDir;  // where the chains were read from

    TTF_Font* Open(const FaceFile& f, int size) {
        auto key = std::make_pair(f, size);
        if (auto it = open.find(key); it != open.end()) return it->second;
        auto file = files.find(f.path);
        if (file == files.end()) file = files.emplace(f.path, Map(f.path)).first;
        SDL_RWops* source =
            file->second.data
                ? SDL_RWFromConstMem(file->second.data, static_cast<int>(file->second.size))
                : nullptr;
        TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, size, f.index) : nullptr;
        if (!source)
            Log("fonts: cannot read " + f.path);
        else if (!font)
            Log("fonts: cannot open " + f.path + ": " + TTF_GetError());
        else
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        open[key] = font;
        return font;
    }

    // Whether the face has a glyph for `c`, whatever the size: asked of the face at the size
    // already open, else at one probing size kept for every such question.
    bool Provides(const FaceFile& f, TTF_Font* sized, char32_t c) {
        constexpr int kProbeSize = 16;  // pixels; coverage does not depend on it
        TTF_Font* font = sized ? sized : Open(f, kProbeSize);
        return font && TTF_GlyphIsProvided32(font, c);
    }
    // The chain's faces at a size, the first opened, the others as they were needed.
    std::vector<TTF_Font*>& Sized(Chain& chain, int pixelSize) {
        std::vector<TTF_Font*>& faces = chain.bySize[pixelSize];
        faces.resize(chain.files.size(), nullptr);  // a face found later joins the chain's end
        if (ttf && !faces.empty() && !faces[0]) faces[0] = Open(chain.files[0], pixelSize);
        return faces;
    }
    Chain& ChainOf(std::string_view name) {
        auto it = chains.find(name);
        if (it == chains.end()) it = chains.find("ui");
        if (it == chains.end()) it = chains.begin();
        return it->second;
    }
};

// A change of content directory rebuilds the chains here, after which lists obtained earlier from
// Faces are no longer valid.
FontLibrary& FontLibrary::Get() {
    // Never destroyed: labels and cached pictures outlive any exit order of statics, and
    // the process's end frees the faces.
    static FontLibrary* library = new FontLibrary;
    // A test may point the content directory elsewhere: the chains follow it.
    if (library->impl_->contentDir != ContentDir()) library->LoadChains();
    return *library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    impl_->ttf = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!impl_->ttf) Log(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
    // Has to come before LoadChains, which looks up families through fontconfig.
    FcInit();
    LoadChains();
}

void FontLibrary::LoadChains() {
    impl_->contentDir = ContentDir();
    impl_->chains.clear();  // the open faces stay in `open` for reuse
    const auto text = ReadContentFile(kFontsFile);
    const JsonParse parsed = text ? ParseJsonText(*text, /*comments=*/false) : JsonParse{};
    if (text && !parsed.value) Log(std::string(kFontsFile) + ": " + parsed.error);
    const nlohmann::json json = parsed.value.value_or(nlohmann::json());
    std::vector<std::string> errors;
    const JsonPlaces places(kFontsFile, text.value_or(""), json);
    JsonReader reader(places, errors);
    if (json.is_object() && json.contains("fonts") && json["fonts"].is_object()) {
        for (const auto& [name, j] : json["fonts"].items()) {
            Chain chain;
            chain.bold = reader.Bool(j, "bold", false);
            const nlohmann::json faces =
                j.is_object() ? j.value("faces", nlohmann::json::array()) : nlohmann::json();
            if (!faces.is_array()) reader.Error(j, "font " + name + ": faces is not an array");
            for (const auto& family : faces.is_array() ? faces : nlohmann::json::array()) {
                if (!family.is_string()) continue;
                if (auto f = FindFamily(family.get<std::string>(), chain.bold))
                    chain.files.push_back(*f);
                else
                    Log("fonts: " + name + ": family \"" + family.get<std::string>() +
                        "\" is not installed");
            }
            chain.declared = static_cast<int>(chain.files.size());
            impl_->chains[name] = std::move(chain);
        }
    } else {
        Log("fonts: assets/fonts.json is missing or unreadable; using the system's sans font");
    }
    for (const std::string& e : errors) Log("fonts: " + e);
    if (impl_->chains.find("ui") == impl_->chains.end()) {
        Chain chain;
        if (auto f = FindFamily("Noto Sans", false)) chain.files.push_back(*f);
        chain.declared = static_cast<int>(chain.files.size());
        impl_->chains["ui"] = std::move(chain);
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontLibrary::~FontLibrary() = default;

// Tests the exact name, without the fallback that ChainOf applies.
bool FontLibrary::Has(std::string_view font) const {
    return impl_->chains.find(font) != impl_->chains.end();
}

std::vector<std::string> FontLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, chain] : impl_->chains) names.push_back(name);
    return names;
}

int FontLibrary::DeclaredFaces(std::string_view font) { return impl_->ChainOf(font).declared; }

const std::vector<TTF_Font*>& FontLibrary::Faces(std::string_view font, int pixelSize) {
    return impl_->Sized(impl_->ChainOf(font), std::clamp(pixelSize, 1, 1024));
}

int FontLibrary::FaceFor(std::string_view font, int pixelSize, char32_t c) {
    Chain& chain = impl_->ChainOf(font);
    if (!impl_->ttf) return -1;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    std::vector<TTF_Font*>& faces = impl_->Sized(chain, pixelSize);
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (impl_->Provides(chain.files[i], faces[i], c)) {
            if (!faces[i]) faces[i] = impl_->Open(chain.files[i], pixelSize);
            return static_cast<int>(i);
        }
    if (auto it = chain.lastResort.find(c); it != chain.lastResort.end()) {
        // Found in an earlier question, perhaps at another size.
        if (it->second >= 0 && !faces[it->second])
            faces[it->second] = impl_->Open(chain.files[it->second], pixelSize);
        return it->second;
    }
    int found = -1;
    if (auto f = FindCovering(c, chain.bold)) {
        auto at = std::find_if(chain.files.begin(), chain.files.end(),
                               [&](const FaceFile& g) { return !(g < *f) && !(*f < g); });
        if (at == chain.files.end()) {
            chain.files.push_back(*f);
            at = chain.files.end() - 1;
        }
        std::vector<TTF_Font*>& now = impl_->Sized(chain, pixelSize);
        const int i = static_cast<int>(at - chain.files.begin());
        if (impl_->Provides(*at, now[i], c)) {
            if (!now[i]) now[i] = impl_->Open(*at, pixelSize);
            found = i;
        }
    }
    chain.lastResort[c] = found;
    return found;
}

}  // namespace engine
