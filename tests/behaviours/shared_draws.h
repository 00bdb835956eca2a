// Steering the shared random draws in behaviour tests: the value of the k-th draw from
// a cursor, and a cursor from which the next rolls out of 100 fall where a case wants.
//
//   o->rndCursor = cursorFor({60, -10});  // first roll below 60, second 10 or above
#pragma once
#include "core/obj.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// The k-th (from 0) draw rndObj(o, x) would give from this cursor.
inline int drawFrom(int cursor, int k, int x) {
    Obj probe;
    probe.rndCursor = cursor;
    int v = 0;
    for (int i = 0; i <= k; ++i) v = rndObj(&probe, x);
    return v;
}

// A cursor whose next rolls of 100 match: n > 0 asks for a roll below n, n < 0 for a
// roll of -n or above. Fails the test when the table holds no such run.
inline int cursorFor(std::initializer_list<int> rolls) {
    for (int c = 0; c < 100; ++c) {
        bool ok = true;
        int k = 0;
        for (int n : rolls) {
            int v = drawFrom(c, k++, 100);
            if ((n > 0 && v >= n) || (n < 0 && v < -n)) ok = false;
        }
        if (ok) return c;
    }
    ADD_FAILURE() << "no run of draws in the shared table fits";
    return 0;
}

// The live objects of a kind, in spawn order.
inline std::vector<Obj*> objectsOfKind(int kind) {
    std::vector<Obj*> found;
    objectMap.forEach([&](const std::string&, Obj* o) {
        if (o->kind == kind && o->sprite) found.push_back(o);
    });
    return found;
}
