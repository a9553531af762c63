/*
 * Turns a request for one sheet cell into a callback. Requests for an address that is not cached
 * wait on one shared download; the first to wake after a good reply stores the text, and the
 * others then read their cells from it through SheetCell. The callback is not called when the
 * download failed or the cell does not exist, so a caller must not wait for an answer.
 */
#include "game/services/GoSheets.h"

#include "engine/core/Log.h"
#include "game/services/OnlineSettings.h"
#include "game/services/SheetCells.h"

void GoSheets::GetCell(const std::string& url, int column, int row, CellMethod method) {
    StartRoutine(GetSheet(url, column, row, std::move(method)), "GetSheet");
}

// The address and the callback are taken by value because the routine outlives the references
// GetCell was called with.
engine::Routine GoSheets::GetSheet(std::string url, int column, int row, CellMethod method) {
    if (url != cachedURL) {
        if (!download_ || download_->url() != url)
            download_ = engine::Http::Send(url, StartupDownload(kSheetMaxBytes));
        // This reference keeps the result alive if a request for another address replaces
        // download_ during the wait.
        std::shared_ptr<engine::HttpRequest> request = download_;
        engine::Until arrived = engine::Http::Wait(request);  // named: see the header
        co_await arrived;
        const engine::HttpResult& r = request->result();
        // A failed transfer or an error page counts as the empty reply of no network.
        if (!r.Succeeded() || r.body.empty()) {
            if (!r.error.empty()) engine::Log("GoSheets: " + r.error);
            ERROR_BOOL = true;
        } else if (url != cachedURL) {
            ERROR_BOOL = false;
            cachedURL = url;
            cachedSheet = r.body;
        }
    } else {
        co_await engine::NextFrame();
    }
    if (ERROR_BOOL) {
        engine::Log("NO INTERNET");
        co_return;
    }
    if (std::optional<std::string> cell = SheetCell(cachedSheet, column, row))
        method(url, column, row, *cell);
}

void GoSheets::ClearCache() {
    cachedURL.clear();
    cachedSheet.clear();
}

void GoSheets::Describe(engine::TypeBuilder<GoSheets>& t) {
    t.Field("cachedURL", &GoSheets::cachedURL);
    t.Field("cachedSheet", &GoSheets::cachedSheet);
    t.Field("ERROR_BOOL", &GoSheets::ERROR_BOOL);
}
