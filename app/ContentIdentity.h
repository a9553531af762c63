#pragma once
// The identity of the content a run plays: a digest of every file under tables/, scenes/ and
// templates/ (names and bytes), as 32 hex digits. Two runs on the same content agree; a
// changed wave, text or button gives another identity, so a replay recorded on other content
// is refused instead of playing out differently.
#include <string>

namespace app {

std::string ContentIdentity();

}  // namespace app
