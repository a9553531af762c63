#pragma once
// The remote sheet reader: delivers single cells of a tab-separated sheet to a callback. The
// sheet is downloaded once and every later cell of the same address reads the cached text,
// one frame later.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"

class GoSheets : public engine::Component {
public:
    using CellMethod =
        std::function<void(const std::string& url, int column, int row, const std::string& value)>;

    std::string cachedURL;    // address of the last sheet downloaded
    std::string cachedSheet;  // its text
    bool ERROR_BOOL = false;  // the last download came back empty (or failed)

    // Starts GetSheet for one cell.
    void GetCell(const std::string& url, int column, int row, CellMethod method);
    // Delivers the cell (column, row) of the sheet at `url` to `method`; nothing when the sheet
    // could not be downloaded or has no such cell.
    engine::Routine GetSheet(std::string url, int column, int row, CellMethod method);
    void ClearCache();

    static void Describe(engine::TypeBuilder<GoSheets>& t);

private:
    // The download in flight, shared by cells asked for before it arrives.
    std::shared_ptr<engine::HttpRequest> download_;
};
