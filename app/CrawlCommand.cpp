/*
 * Runs the crawl command from its words to an exit status. The words are parsed and a --loadout
 * record is read first, so a bad command line or file returns 2 before the game's stores are
 * swapped. Then a temporary records file and a private environment are set up, a world boots and
 * settles, and Crawl gets the file's descriptor through CrawlRun. Once the world is gone, the
 * records are read back by path and turned into the printed report and, if asked, JSON. The
 * environment must be in place before the record, the language or the world.
 */
#include "app/CrawlCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/CrawlPress.h"
#include "app/CrawlRecord.h"
#include "app/CrawlReport.h"
#include "app/CrawlTree.h"
#include "app/SaveCommand.h"
#include "app/Services.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"
#include "game/data/localization/Language.h"

namespace app {
namespace {

constexpr const char* kFirstScene = "0_Boot";
constexpr float kStep = 1.0f / 60;
constexpr int kMaxJobs = 64;
// The language codes in the order of the "Language" preference.
constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {"EN", "KO", "JP", "CN", "TI",
                                                                    "IN", "RU", "VI", "PO", "GE"};

constexpr const char* kCrawlSynopsis =
    "usage: bulwark crawl [--window WxH] [--seed N] [--json FILE] [--loadout FILE "
    "[--allow-missing]]\n"
    "                     [--language L] [--jobs N] [--verbose]\n";

// An empty json or loadout and an unset language mean that the option was not given. The default
// size, seed and jobs are repeated in kCrawlUsage and must change there too.
struct CrawlOptions {
    bool help = false;
    int width = 1280, height = 720;
    std::uint64_t seed = 1;
    std::string json;
    std::string loadout;
    bool allowMissing = false;
    std::optional<int> language;
    int jobs = 2;
};

template <class T>
bool Number(const std::string& text, T& out) {
    // from_chars skips no leading spaces and stops at the first character that does not fit, so
    // the end check refuses "12x". In that case out already holds 12, so a caller must not use it
    // after a false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<int> LanguageOf(std::string text) {
    int index = 0;
    if (Number(text, index)) return IsLanguage(index) ? std::optional(index) : std::nullopt;
    // Codes are compared in capitals, so "ko" becomes "KO" and gives index 1. Taking each byte as
    // unsigned char keeps std::toupper defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (int i = 0; i < kLanguageCount; ++i)
        if (text == kLanguageCodes[static_cast<std::size_t>(i)]) return i;
    return std::nullopt;
}

bool ParseWords(const std::vector<std::string>& words, CrawlOptions& o, std::string& error) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Takes the word after the option and moves i onto it, so the loop does not read it again
        // as an option. An empty word counts as missing, and w still names the option for the
        // error text.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                error = w + " needs a value";
                return nullptr;
            }
            return &words[++i];
        };
        const std::string* v = nullptr;
        if (w == "--help" || w == "-h") {
            o.help = true;
        } else if (w == "--verbose") {
            engine::DebugLog::SetEcho(true);
        } else if (w == "--allow-missing") {
            o.allowMissing = true;
        } else if (w == "--json" || w == "--loadout") {
            if (!(v = value())) return false;
            (w == "--json" ? o.json : o.loadout) = *v;
        } else if (w == "--window") {
            if (!(v = value())) return false;
            // "2340x1080" splits at the first x into 2340 and 1080; "1280x720x2" is refused
            // because the remainder "720x2" is not wholly a number.
            const std::size_t x = v->find('x');
            if (x == std::string::npos || !Number(v->substr(0, x), o.width) ||
                !Number(v->substr(x + 1), o.height) || o.width < 320 || o.height < 240 ||
                o.width > 8192 || o.height > 8192) {
                error = "--window needs a size such as 2340x1080 (320x240 to 8192x8192), not \"" +
                        *v + "\"";
                return false;
            }
        } else if (w == "--seed") {
            if (!(v = value())) return false;
            if (!Number(*v, o.seed))
                return error = "--seed needs a whole number, not \"" + *v + "\"", false;
        } else if (w == "--jobs") {
            if (!(v = value())) return false;
            if (!Number(*v, o.jobs) || o.jobs < 1 || o.jobs > kMaxJobs)
                return error = "--jobs needs a whole number from 1 to 64, not \"" + *v + "\"",
                       false;
        } else if (w == "--language") {
            if (!(v = value())) return false;
            o.language = LanguageOf(*v);
            if (!o.language)
                return error =
                           "--language needs 0 to 9 or one of EN KO JP CN TI IN RU VI PO GE, not "
                           "\"" +
                           *v + "\"",
                       false;
        } else {
            error = "crawl: unknown argument \"" + w + "\"";
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.allowMissing && o.loadout.empty()) {
        error = "--allow-missing goes with --loadout FILE";
        return false;
    }
    return true;
}

// A records file of its own in the temporary folder, removed when the crawl is done.
class RecordsFile {
public:
    RecordsFile() {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/bulwark-crawl-XXXXXX";
        // mkstemp writes the chosen name over the six X characters, so path_ must hold the
        // template before the call and is the real file name after it.
        fd_ = ::mkstemp(path_.data());
        // In append mode each write lands at the current end of the file, so processes sharing the
        // descriptor do not write over one another's records.
        if (fd_ >= 0) ::fcntl(fd_, F_SETFL, O_APPEND);
    }
    ~RecordsFile() {
        if (fd_ < 0) return;
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// The host of a desktop without videos (as with --ads none) that keeps the placements asked.
std::unique_ptr<engine::Host> HostWithoutVideos() {
    // Watch in CrawlPress.cpp casts the current host to RecordingHost to read the placements, so
    // another host type here would leave them out of the outcomes.
    auto host = std::make_unique<engine::RecordingHost>();
    host->playsVideos = false;
    return host;
}

// The game's global state as a new headless run on this machine has it, put back afterwards.
class CrawlEnvironment {
public:
    // Use hands back the backend it replaces, and the two members hold those until the destructor
    // returns them. What the game saves during the crawl goes to the memory prefs, not to the
    // store set aside.
    CrawlEnvironment(const CrawlOptions& o)
        : store_(engine::Prefs::Use(engine::MakeMemoryPrefs())),
          host_(engine::Host::Use(HostWithoutVideos())) {
        engine::Screen::SetSize(o.width, o.height);
        engine::Touches::Reset();
        engine::Random::Seed(o.seed);
        engine::Http::SetOffline(true);
        RecordOpenedUrls();
    }
    ~CrawlEnvironment() {
        engine::Touches::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::Http::SetOffline(false);
        engine::Host::Use(std::move(host_));
        engine::Prefs::Use(std::move(store_));
    }

private:
    std::unique_ptr<engine::PrefsBackend> store_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace

const std::string kCrawlUsage =
    std::string(kCrawlSynopsis) +
    "The screen crawler starts the game headless at the boot, from a fresh install, and presses\n"
    "every button of every screen it reaches with a tap where the button is drawn, following\n"
    "scene changes and panels; each press runs in a child process, so a crash or a hang is\n"
    "caught. It prints per screen what each press did and the problems: crashes, hangs, screens\n"
    "with no way back to the lobby or that ignore the back key, buttons with no visible effect\n"
    "and labels that do not fit, unless the allow-list (app/CrawlAllowList.cpp) gives a reason.\n"
    "  --window WxH       the screen size the UI is laid out for (default 1280x720; a phone:\n"
    "                     2340x1080)\n"
    "  --seed N           the random seed (default 1): the same seed, the same crawl\n"
    "  --json FILE        also write the whole report as JSON to FILE\n"
    "  --loadout FILE     start from a save record as `bulwark save export` writes it (checked\n"
    "                     as `save import` checks it); --allow-missing fills left-out members\n"
    "  --language L       crawl in language L: 0-9 or EN KO JP CN TI IN RU VI PO GE\n"
    "                     (default: the language a new install starts in)\n"
    "  --jobs N           processes running frames at once (default 2)\n"
    "  --verbose          echo the debug log to stderr\n"
    "Exit status: 0 no problem outside the allow-list, 1 a problem (or the crawl could not run),\n"
    "2 a bad command line or --loadout file.\n";

int RunCrawlCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    CrawlOptions o;
    std::string error;
    if (!ParseWords(words, o, error)) {
        err << "bulwark: " << error << "\n"
            << kCrawlSynopsis << "(bulwark crawl --help says more)\n";
        return 2;
    }
    if (o.help) {
        out << kCrawlUsage;
        return 0;
    }
    std::optional<GameData> record;
    if (!o.loadout.empty()) {
        record = ReadCheckedRecordFile(o.loadout, o.allowMissing, error);
        if (!record) {
            err << "bulwark: --loadout: " << error << "; nothing was crawled\n";
            return 2;
        }
    }
    const auto began = std::chrono::steady_clock::now();
    RecordsFile records;
    if (records.fd() < 0) {
        err << "bulwark: crawl: cannot make a records file in the temporary folder\n";
        return 1;
    }
    // Declared before the world, so it is destroyed after it and the world does not end on the
    // restored store and host. The early returns below pass through its destructor too.
    CrawlEnvironment environment(o);
    if (record) {
        // The record goes into the fresh memory prefs, which is why this follows the environment;
        // earlier it would land in the store being set aside.
        SafeStorePro2::Init(kStorePassphrase);
        SafeStorePro2::SetClass(pref::kgameData, *record);
    }
    // Set ahead of the boot so that its first frame already finds the language, and set again
    // after that frame, where a first run writes its own.
    if (o.language) engine::Prefs::SetInt(pref::kLanguage, *o.language);

    CrawlRun run;
    run.jobs = o.jobs;
    run.recordsFd = records.fd();
    {
        engine::World world;
        InstallServices(world, ServiceOptions{true, nullptr});
        if (!world.scenes().LoadNow(kFirstScene)) {
            err << "bulwark: crawl: the scene " << kFirstScene << " could not be loaded\n";
            return 1;
        }
        world.Frame(kStep);  // a first run creates the record and sets its language here
        if (o.language) engine::Prefs::SetInt(pref::kLanguage, *o.language);
        // Settle begins its path with the scene active now, and the frame above may already have
        // left the boot. The boot is then put in front, so the path begins with it in either case.
        CrawlOutcome start = Settle(world, run.budget);
        if (start.scenes.empty() || start.scenes.front() != kFirstScene)
            start.scenes.insert(start.scenes.begin(), kFirstScene);
        if (!Crawl(world, start, run, error)) {
            err << "bulwark: crawl: " << error << "\n";
            return 1;
        }
    }
    std::optional<CrawlRecords> read = ReadCrawlRecords(records.path(), error);
    if (!read) {
        err << "bulwark: crawl: " << error << "\n";
        return 1;
    }
    const CrawlReport report = MakeCrawlReport(*read, engine::SceneNames());
    out << "crawl at " << o.width << "x" << o.height << ", seed " << o.seed << ", "
        << (o.loadout.empty() ? "a fresh install" : "the record in " + o.loadout) << ", language "
        << (o.language ? kLanguageCodes[static_cast<std::size_t>(*o.language)] : "of a new install")
        << "\n";
    PrintCrawlReport(*read, report, out);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Cuts to tenths instead of rounding: 12.37 becomes 123 and prints as 12.3.
    out << "crawl: " << static_cast<int>(seconds * 10) / 10.0 << " s of wall time with " << o.jobs
        << " jobs\n";
    if (!o.json.empty()) {
        engine::Json j = CrawlReportJson(*read, report);
        j["window"] = std::to_string(o.width) + "x" + std::to_string(o.height);
        j["seed"] = o.seed;
        j["loadout"] = o.loadout;
        j["language"] = o.language ? kLanguageCodes[static_cast<std::size_t>(*o.language)] : "";
        j["seconds"] = seconds;
        std::ofstream file(o.json);
        // With the replace handler, bytes that are not valid UTF-8 become the replacement
        // character; the default handler would throw and lose the report.
        file << j.dump(2, ' ', false, engine::Json::error_handler_t::replace) << "\n";
        // Also catches a file that could not be opened, since the stream then stays failed. The
        // printed report is already out by now, but the exit status is 1 even for a crawl without
        // problems.
        if (!file) {
            err << "bulwark: crawl: cannot write " << o.json << "\n";
            return 1;
        }
    }
    return report.Failed() ? 1 : 0;
}

}  // namespace app
