/*
 * Pins down the global atom table: names match without case and count references, integer names
 * bypass that counting, and bad lengths are refused. The tests use the fixture from the support
 * header under a local alias.
 */
#include "core_test_support.h"

namespace platform::testing {
namespace {

using CoreAtomsTest = CoreTest;

TEST_F(CoreAtomsTest, NamesMatchWithoutCaseAndCountReferences) {
    ATOM atom = GlobalAddAtom("PROGMAN");
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(GlobalAddAtom("progman"), atom);
    EXPECT_EQ(GlobalFindAtom("ProgMan"), atom);
    char name[16];
    // The returned length leaves out the terminator: 7 for "PROGMAN", though 8 bytes are written.
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 7u);
    EXPECT_STREQ(name, "PROGMAN");  // the first spelling stays
    // Deleting returns 0 on success and the atom itself on refusal. Two adds need two deletes
    // before the name is gone.
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), atom);  // one reference left
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);  // gone: refused
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 0u);
}

TEST_F(CoreAtomsTest, DifferentNamesGetDifferentValues) {
    ATOM a = GlobalAddAtom("PROGMAN");
    ATOM b = GlobalAddAtom("Topic");
    EXPECT_NE(a, b);
    EXPECT_GE(b, 0xC000);
}

TEST_F(CoreAtomsTest, NameBufferIsNeverOverrun) {
    ATOM atom = GlobalAddAtom("ABCDEFGHIJ");
    char name[5] = {'x', 'x', 'x', 'x', 'x'};
    // Size 4 counts the terminator, so three letters fit and the fifth byte must stay untouched.
    EXPECT_EQ(GlobalGetAtomName(atom, name, 4), 3u);
    EXPECT_STREQ(name, "ABC");
    EXPECT_EQ(name[4], 'x');
    EXPECT_EQ(GlobalGetAtomName(atom, name, 0), 0u);
}

TEST_F(CoreAtomsTest, IntegerAtomsAreTheirOwnValue) {
    EXPECT_EQ(GlobalAddAtom("#123"), 123);
    EXPECT_EQ(GlobalFindAtom("#123"), 123);
    // Deleting an integer atom succeeds without an add to match, and its name can still be read
    // afterwards.
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    char name[8];
    EXPECT_EQ(GlobalGetAtomName(123, name, sizeof name), 4u);
    EXPECT_STREQ(name, "#123");
}

TEST_F(CoreAtomsTest, EmptyAndTooLongNamesAreRefused) {
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    // The limit lies between these two: 255 characters are accepted, 256 are not.
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0);
    EXPECT_NE(GlobalAddAtom(std::string(255, 'a').c_str()), 0);
}

}  // namespace
}  // namespace platform::testing
