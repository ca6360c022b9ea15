#include "engine/physics/PairTable.h"
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {
// Every lookup of a table that pairs begin and end in at random, slots in the
// indexed range and beyond it mixed, agrees with a plain map of what was
// added: the same pair for a key that has one, none for one that has none.
TEST(PairTableTest, ALookupFindsExactlyThePairsThatBeganAndHaveNotEnded) {
    std::mt19937 random(7);
    // Half the slots below the table's indexed range, half above.
    std::uniform_int_distribution<int> slotOf(0, 95);
    PairTable table;
    std::map<uint64_t, Pair*> expected;
    uint64_t changes = table.changes();
    for (int round = 0; round < 20000; ++round) {
        int a = slotOf(random), b = slotOf(random);
        if (a == b) continue;
        const uint64_t key = PairTable::Key(a, b);
        ASSERT_EQ(key, PairTable::Key(b, a));
        const auto known = expected.find(key);
        Pair* found = table.Find(key);
        ASSERT_EQ(found, known == expected.end() ? nullptr : known->second) << a << " " << b;
        switch (random() % 3) {
        case 0: // a pair begins
            if (known != expected.end()) break;
            {
                Pair fresh;
                fresh.a = std::min(a, b);
                fresh.b = std::max(a, b);
                fresh.seq = static_cast<uint64_t>(round);
                Pair* added = table.Add(key, fresh);
                EXPECT_EQ(added->seq, fresh.seq);
                expected[key] = added;
                EXPECT_NE(table.changes(), changes);
            }
            break;
        case 1: // it ends, by key
            if (known == expected.end()) break;
            table.Erase(key);
            expected.erase(known);
            EXPECT_NE(table.changes(), changes);
            break;
        default: // the first pair met in the table ends, as a step's pass ends one
            if (table.begin() == table.end()) break;
            {
                const uint64_t first = table.begin()->first;
                auto next = table.Erase(table.begin());
                EXPECT_EQ(next, table.begin());
                expected.erase(first);
                EXPECT_NE(table.changes(), changes);
            }
            break;
        }
        changes = table.changes();
        ASSERT_EQ(table.size(), expected.size());
    }
    // A pair found stays where it was, and reads as it was made.
    for (const auto& [key, pair] : expected) {
        EXPECT_EQ(table.Find(key), pair);
        EXPECT_EQ(PairTable::Key(pair->a, pair->b), key);
    }
}
} // namespace
