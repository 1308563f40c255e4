// Object names: ObjectNameExists and AssignUniqueObjectName over an index of
// the names of objects 1..ObjectCount, so that a name costs the same in a
// scene of 20000 objects as in an empty one.
//
// The index covers slots 1..covered with the name each had when it was last
// looked at. It takes in the slots appended since (creation, copies, scene
// reading) at the next question; renames in place reach it through
// SetText on a name field or NoteObjectRenamed; moved or dropped records
// through ForgetObjectNamesFrom (RemoveSceneObject, a new record in a
// slot, ...). For each name prefix it keeps a number below which every
// candidate is taken, so that the first free one is found without counting
// up from 0000 again.
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "modeller/core/scene_object.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct NameIndex {
    int32_t covered = 0;
    std::vector<std::string> names;                       // by slot, 1..covered
    std::vector<const char*> fields;                      // the slot's name field when indexed
    std::unordered_map<std::string, int32_t> counts;      // name -> objects bearing it
    std::unordered_map<const char*, int32_t> slotOfField;
    std::unordered_map<std::string, long> firstUntaken;   // prefix -> every number below is taken
};

NameIndex& Index() {
    static NameIndex index;
    return index;
}

// Each split of a name where the rest spells a number as "%04d" does (at
// least four digits, no leading zero beyond them, at most nine): `use` is
// given the split and the number; true from it ends the walk.
template <typename Use>
void ForEachNumberSplit(const std::string& name, Use use) {
    const int n = static_cast<int>(name.size());
    int digitsFrom = n;
    while (digitsFrom > 0 && IsDigit(name[static_cast<size_t>(digitsFrom - 1)])) --digitsFrom;
    for (int s = digitsFrom; s <= n - 4; ++s) {
        const int length = n - s;
        if ((length > 4 && name[static_cast<size_t>(s)] == '0') || length > 9) continue;
        long value = 0;
        for (int k = s; k < n; ++k) value = value * 10 + (name[static_cast<size_t>(k)] - '0');
        if (use(s, value)) return;
    }
}

// The candidates a name may be (Candidate below): after the prefix itself
// or, for a name of the full length, after any longer prefix it was
// shortened from. Every such prefix with a mark gets it lowered.
void NameFreed(NameIndex& x, const std::string& name) {
    if (x.firstUntaken.empty()) return;
    const bool full = name.size() == ObjectNameMaxLength;
    ForEachNumberSplit(name, [&](int s, long value) {
        const std::string head = name.substr(0, static_cast<size_t>(s));
        auto mark = x.firstUntaken.find(head);
        if (mark != x.firstUntaken.end() && value < mark->second) mark->second = value;
        if (full)
            for (auto& [prefix, untaken] : x.firstUntaken)
                if (prefix.size() > head.size() && prefix.compare(0, head.size(), head) == 0 && value < untaken)
                    untaken = value;
        return false;
    });
}

void Add(NameIndex& x, int32_t slot) {
    if (static_cast<size_t>(slot) >= x.names.size()) {
        x.names.resize(static_cast<size_t>(slot) + 1);
        x.fields.resize(static_cast<size_t>(slot) + 1, nullptr);
    }
    const SceneObject* record = ObjectTable[slot];
    x.fields[static_cast<size_t>(slot)] = record ? record->name : nullptr;
    if (!record) return;
    std::string& name = x.names[static_cast<size_t>(slot)];
    name.assign(record->name, strnlen(record->name, ObjectNameSize));
    ++x.counts[name];
    x.slotOfField[record->name] = slot;
}

void Remove(NameIndex& x, int32_t slot) {
    const char* field = x.fields[static_cast<size_t>(slot)];
    if (!field) return;
    x.fields[static_cast<size_t>(slot)] = nullptr;
    auto owner = x.slotOfField.find(field);
    if (owner != x.slotOfField.end() && owner->second == slot) x.slotOfField.erase(owner);
    const std::string& name = x.names[static_cast<size_t>(slot)];
    auto count = x.counts.find(name);
    if (count != x.counts.end() && --count->second <= 0) {
        x.counts.erase(count);
        NameFreed(x, name);
    }
}

void Truncate(NameIndex& x, int32_t keep) {
    if (keep < 0) keep = 0;
    while (x.covered > keep) Remove(x, x.covered--);
}

// Brings the index up to the table: slots appended since are taken in.
NameIndex& Synced() {
    NameIndex& x = Index();
    if (x.covered > ObjectCount) Truncate(x, ObjectCount);
    while (x.covered < ObjectCount) Add(x, ++x.covered);
    return x;
}

bool Covered(const NameIndex& x, int32_t slot) { return slot >= 1 && slot <= x.covered; }

// Objects other than `slot` bearing the name.
int32_t Bearers(const NameIndex& x, const std::string& name, int32_t slot) {
    auto count = x.counts.find(name);
    int32_t n = count == x.counts.end() ? 0 : count->second;
    if (Covered(x, slot) && x.fields[static_cast<size_t>(slot)] && x.names[static_cast<size_t>(slot)] == name) --n;
    return n;
}

// prefix + "%04d" of k, the prefix shortened from its end when the name
// would pass ObjectNameMaxLength characters.
std::string Candidate(const std::string& prefix, long k) {
    char number[24];
    std::snprintf(number, sizeof number, "%04ld", k);
    const size_t digits = std::strlen(number);
    size_t keep = prefix.size();
    if (keep + digits > ObjectNameMaxLength) keep = digits > ObjectNameMaxLength ? 0 : ObjectNameMaxLength - digits;
    return prefix.substr(0, keep) + number;
}

// The number k when `name` is Candidate(prefix, k); -1 otherwise.
long NumberAfter(const std::string& name, const std::string& prefix) {
    long found = -1;
    ForEachNumberSplit(name, [&](int, long value) {
        if (Candidate(prefix, value) != name) return false;
        found = value;
        return true;
    });
    return found;
}

}  // namespace

bool IsValidObjectName(const char* name) {
    size_t n = 0;
    for (; name[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(name[n]);
        if (c <= ' ' || c == 0x7F) return false;
    }
    return n >= 1 && n <= ObjectNameMaxLength;
}

void NoteObjectRenamed(int32_t slot) {
    NameIndex& x = Index();
    if (!Covered(x, slot)) return;
    const SceneObject* record = ObjectTable[slot];
    if (record && x.fields[static_cast<size_t>(slot)] == record->name &&
        x.names[static_cast<size_t>(slot)] == std::string(record->name, strnlen(record->name, ObjectNameSize)))
        return;
    Remove(x, slot);
    Add(x, slot);
}

void ForgetObjectNamesFrom(int32_t slot) {
    NameIndex& x = Index();
    if (slot <= x.covered) Truncate(x, slot - 1);
}

void SetText(char (&field)[ObjectNameSize], const char* text, int maxLength) {
    SetText<ObjectNameSize>(field, text, maxLength);
    NameIndex& x = Index();
    auto owner = x.slotOfField.find(field);
    if (owner != x.slotOfField.end()) NoteObjectRenamed(owner->second);
}

bool ObjectNameExists(const char* name, int32_t slot) {
    const NameIndex& x = Synced();
    return name && Bearers(x, name, slot) > 0;
}

void AssignUniqueObjectName(int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    const int n = static_cast<int>(strnlen(o.name, ObjectNameSize));
    int end = n;  // prefix = name[0 .. end)
    int i = n - 1;
    while (i > 0 && IsDigit(o.name[i])) --i;
    if (n > 0 && i > 0) end = i + 1;      // up to the last non-digit
    if (end > 8) end = 8;
    const std::string prefix(o.name, static_cast<size_t>(end));

    NameIndex& x = Synced();
    long& untaken = x.firstUntaken[prefix];
    long chosen = -1;
    std::string candidate;
    // Below the mark every number is taken, unless by this very object.
    if (Covered(x, slot) && x.fields[static_cast<size_t>(slot)]) {
        const long own = NumberAfter(x.names[static_cast<size_t>(slot)], prefix);
        if (own >= 0 && own < untaken && Bearers(x, x.names[static_cast<size_t>(slot)], slot) == 0) {
            chosen = own;
            candidate = x.names[static_cast<size_t>(slot)];
        }
    }
    for (long k = untaken; chosen < 0; ++k) {
        candidate = Candidate(prefix, k);
        if (Bearers(x, candidate, slot) == 0) chosen = k;
    }
    // The mark moves on only for a name the index counts (not the scratch record's).
    if (chosen >= untaken && Covered(x, slot)) untaken = chosen + 1;
    SetText(o.name, candidate.c_str());
}
