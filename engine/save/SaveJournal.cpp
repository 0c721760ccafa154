// The save journal: its file, its two kinds of line and the unbuffered appends.
#include "engine/save/SaveJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SaveJournal> SaveJournal::Open(const std::filesystem::path& file,
                                               std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SaveJournal>(new SaveJournal(fd));
}

SaveJournal::~SaveJournal() {
    ::close(fd_);
}

std::uint64_t SaveJournal::Intent(const std::vector<Write>& writes) {
    nlohmann::json list = nlohmann::json::array();
    for (const Write& w : writes) {
        switch (w.kind) {
            case Write::Kind::Put:
                list.push_back({{"key", w.key}, {"type", w.type}, {"value", w.value}});
                break;
            case Write::Kind::Delete:
                list.push_back({{"delete", w.key}});
                break;
            case Write::Kind::Clear:
                list.push_back({{"clear", true}});
                break;
        }
    }
    const std::uint64_t seq = ++lastSeq_;
    // Text that is not UTF-8 never reaches a commit (the store refuses it), so nothing is
    // replaced in practice; a replaced character shows as a mismatch, not as a lost line.
    Append(nlohmann::json{{"seq", seq}, {"writes", std::move(list)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace));
    return seq;
}

void SaveJournal::Outcome(std::uint64_t seq, bool committed) {
    Append(fmt::format("{{\"seq\":{},\"committed\":{}}}", seq, committed));
}

void SaveJournal::Append(std::string line) {
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A journal with a gap would make its reader report saves as lost: say so once.
            if (!failureLogged_)
                Log::Error(fmt::format("Save journal: cannot write: {}", std::strerror(errno)));
            failureLogged_ = true;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace engine
