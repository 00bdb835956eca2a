// Insertion-ordered dictionary of reference-counted values, keyed by string.
// Every peer walks it in the same order; removing entries during a walk is safe.
#pragma once
#include "engine/ref.h"
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>
class Dictionary {
public:
    // Told of every value that enters (with its place in the walk order: a larger place
    // is walked later) and of every value that leaves, before it is released.
    struct Watcher {
        void (*entered)(T* value, uint64_t place);
        void (*left)(T* value);
    };
    Dictionary() = default;
    explicit Dictionary(Watcher w) : watcher_(w) {}
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    ~Dictionary() { removeAll(); }

    T* objectForKey(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].value;
    }
    // Replacing a key keeps its place in the order.
    void setObject(T* value, const std::string& key) {
        if (!value) { removeObjectForKey(key); return; }
        value->retain();
        auto it = index_.find(key);
        if (it != index_.end()) {
            Entry& e = entries_[it->second];
            T* old = e.value;
            e.value = value;
            if (watcher_.left) watcher_.left(old);
            if (watcher_.entered) watcher_.entered(value, e.place);
            old->release();
            return;
        }
        index_[key] = entries_.size();
        entries_.push_back(Entry{key, value, ++lastPlace_});
        if (watcher_.entered) watcher_.entered(value, lastPlace_);
    }
    void removeObjectForKey(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        size_t i = it->second;
        index_.erase(it);
        T* old = entries_[i].value;
        entries_[i].value = nullptr;
        ++dead_;
        compact();
        if (watcher_.left) watcher_.left(old);
        old->release();
    }
    void removeAll() {
        std::vector<Entry> old;
        old.swap(entries_);
        index_.clear();
        dead_ = 0;
        if (watcher_.left)
            for (auto& e : old) if (e.value) watcher_.left(e.value);
        for (auto& e : old) if (e.value) e.value->release();
    }
    size_t count() const { return index_.size(); }
    std::vector<std::string> allKeys() const {
        std::vector<std::string> keys;
        for (const auto& e : entries_) if (e.value) keys.push_back(e.key);
        return keys;
    }
    // Calls fn(key, value) in insertion order; entries removed meanwhile are skipped,
    // entries added meanwhile are visited.
    template <class Fn> void forEach(Fn fn) {
        ++walking_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            T* v = entries_[i].value;
            if (!v) continue;
            std::string key = entries_[i].key;
            v->retain();
            fn(key, v);
            v->release();
        }
        --walking_;
        compact();
    }
    // A read-only walk in the same order: no key copies and no reference counting, so
    // fn must neither add nor remove entries.
    template <class Fn> void forEachValue(Fn fn) const {
        for (const Entry& e : entries_)
            if (e.value) fn(e.value);
    }

private:
    struct Entry { std::string key; T* value; uint64_t place; };
    void compact() {
        if (walking_ || dead_ == 0 || dead_ * 2 < entries_.size()) return;
        std::vector<Entry> live;
        for (auto& e : entries_) if (e.value) live.push_back(e);
        entries_.swap(live);
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].key] = i;
        dead_ = 0;
    }
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    size_t dead_ = 0;
    int walking_ = 0;
    uint64_t lastPlace_ = 0;
    Watcher watcher_{nullptr, nullptr};
};

// A reference-counted string, for the places the game keeps engine strings.
class String : public Ref {
public:
    explicit String(std::string s = "") : value(std::move(s)) {}
    static String* create(const std::string& s) { auto* r = new String(s); r->autorelease(); return r; }
    std::string value;
};

} // namespace eng
