// SaveJournal: a witness of every commit of the save store, for tools that kill the game and
// then check the save (the Test build's --save-journal). Each commit is one line of JSON written
// before the commit is made, listing its changes, and a second line once it is known whether it
// was made:
//
//     {"seq":7,"writes":[{"key":"Money","type":"rec","value":"{...}"},{"delete":"Gem"},{"clear":true}]}
//     {"seq":7,"committed":true}
//
// Lines go straight to the file with write(2), so each is in the kernel's hands before the
// store goes on: a killed process keeps every line it wrote. A reader replays the committed
// lines; only the last commit may lack its outcome (the process died making it), and the save
// then holds all of its changes or none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SaveJournal {
public:
    struct Write {
        enum class Kind { Put, Delete, Clear };
        Kind kind = Kind::Put;
        std::string key;
        std::string type;   // Put only: the value's type tag
        std::string value;  // Put only: the stored text
    };

    // Appends to `file`, creating it; nothing when it cannot be opened (`error` says why).
    static std::unique_ptr<SaveJournal> Open(const std::filesystem::path& file, std::string& error);
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Records the changes of the commit about to be made; returns its number (from 1).
    std::uint64_t Intent(const std::vector<Write>& writes);
    // Records whether commit `seq` was made.
    void Outcome(std::uint64_t seq, bool committed);

private:
    explicit SaveJournal(int fd) : fd_(fd) {}
    void Append(std::string line);

    int fd_ = -1;
    std::uint64_t lastSeq_ = 0;
    bool failureLogged_ = false;
};

}  // namespace engine
