#pragma once
// The text ids the shipped scenes and templates ask for: the CSVNUM of every table-text label
// (Language_Set_Csv, Language_Set_Csv_infor), on a component or in a template copy's "set",
// each with where it stands, so `bulwark check-content` can name the label whose row is gone.
#include <string>
#include <vector>

struct ContentTextUse {
    int id = 0;
    bool infor = false;  // an information text (InforText.csv), else a UI text (Language.csv)
    std::string where;   // "scenes/3_Lobby.json: Top/Card/LvWord:Language_Set_Csv"
};

// Every scenes/*.json and templates/**/*.json under the content directory; files that do not
// parse are left out (the content checker reports them).
std::vector<ContentTextUse> TextIdsOfContent();
