/*
 * Interns texts: Set finds or appends a text and keeps its index, and the readers turn the index
 * back into the text; entries are never removed or reordered, so an id holds for the whole run.
 */
#include "modeller/core/path_text.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

struct PathStore {
    std::vector<std::string> texts{std::string()};   // id 0 is ""
    std::unordered_map<std::string, uint32_t> ids;
};

PathStore& Store() {
    static PathStore store;
    return store;
}

}  // namespace

// The pointer is good until a Set appends a new text, since a growing vector may move its strings.
const char* PathText::c_str() const {
    const PathStore& store = Store();
    return id < store.texts.size() ? store.texts[id].c_str() : "";
}

size_t PathText::size() const {
    const PathStore& store = Store();
    return id < store.texts.size() ? store.texts[id].size() : 0;
}

void PathText::Set(const char* text) {
    if (!text || !*text) {
        id = 0;
        return;
    }
    PathStore& store = Store();
    auto found = store.ids.find(text);
    if (found != store.ids.end()) {
        id = found->second;
        return;
    }
    id = static_cast<uint32_t>(store.texts.size());
    store.texts.emplace_back(text);
    store.ids.emplace(store.texts.back(), id);
}

bool PathText::operator==(const char* text) const { return std::strcmp(c_str(), text ? text : "") == 0; }
