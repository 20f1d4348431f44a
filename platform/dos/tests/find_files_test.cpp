/*
 * Checks searches of a directory by pattern and the lookup of stored names that goes with them. A
 * search starts with DosFindFirst and goes on with DosFindNext on the same FindData, whose
 * searchId is nonzero while the search is open and zero once it has run out or been closed.
 * Results come back as stored on disk, sorted without regard to case. Two tests change the
 * directory between searches and compare the results with what the host then holds.
 */
#include <algorithm>
#include <cctype>
#include <functional>

#include "dos_fixture.h"
#include "test_env.h"

namespace platform::testing {
namespace {

class DosFind : public DosFixture {
  protected:
    std::vector<std::string> FindAll(const char* pattern, BYTE attributes = 0) {
        std::vector<std::string> names;
        FindData found;
        int status = DosFindFirst(pattern, attributes, &found);
        for (; status == DOS_OK; status = DosFindNext(&found)) {
            names.push_back(found.name);
        }
        // A pattern that matches nothing ends the same way as a search that ran out, so an empty
        // list is a valid result, while a bad path or name fails here. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(status, ERROR_NO_MORE_FILES);
        EXPECT_EQ(found.searchId, 0u);  // nothing left behind
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(DosFind, TheProgramsPatterns) {
    for (const char* name :
         {"SER005.INI", "ser900.ini", "ser9000.ini", "ser.txt", "S9009403.DAT", "s9009404.dat",
          "s901.dat", "REP007OLD.TMP", "rep007.tmp", "rep008.tmp"}) {
        Write(name, "x");
    }
    // Three question marks take 005 and 900 but not the four digits of ser9000.ini, and ser.txt
    // fails on its extension.
    EXPECT_EQ(FindAll("ser???.ini"), (Names{"SER005.INI", "ser900.ini"}));
    EXPECT_EQ(FindAll("s900????.dat"), (Names{"S9009403.DAT", "s9009404.dat"}));
    // Without case the names part after REP007, where the full stop (0x2E) sorts before O (0x4F).
    // Plain byte order would put the upper-case name first.
    EXPECT_EQ(FindAll("rep007*.tmp", ATTR_ARCHIVE), (Names{"rep007.tmp", "REP007OLD.TMP"}));
    EXPECT_EQ(FindAll("nothing*.x"), Names{});
}

// The names of the current directory are read once and then follow every change, whoever makes
// it: files made, removed and renamed by the layer and behind its back, names found again in
// another case, and a directory put in the place of the one read.
TEST_F(DosFind, SearchesAndNamesFollowEveryChangeOfTheDirectory) {
    namespace fs = std::filesystem;
    auto onDisk = [this] {
        Names names;
        for (const auto& entry : fs::directory_iterator(root_ / "Work")) {
            names.push_back(entry.path().filename().generic_string());
        }
        // This has to be the order the search itself uses: upper-cased names first, then the raw
        // bytes to settle names that differ only in case.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            std::string upperA = a, upperB = b;
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char may hold.
            for (char& c : upperA)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (char& c : upperB)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upperA != upperB ? upperA < upperB : a < b;
        });
        return names;
    };
    MakeDirectory("Work");
    Write("Work/first.dat", "x");
    ASSERT_EQ(DosChangeDirectory("C:\\WORK"), DOS_OK);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* lookup;   // a name in another case, looked up after the change
        const char* foundAs;  // what it is found as ("" when it is not there)
    };
    int handle = -1;
    // Each step starts from what the steps before it left, so their order matters: by the last
    // one, first.dat has become FIRST.TXT and is the only file remaining.
    const Step steps[] = {
        {"read first", [] {}, "FIRST.DAT", "first.dat"},
        {"made behind the layer's back", [this] { Write("Work/Second.DAT", "x"); }, "second.dat",
         "Second.DAT"},
        {"made by the layer",
         [&handle] {
             // A failed ASSERT leaves only this lambda; the loop still goes on to its own checks.
             ASSERT_EQ(DosCreate("third.dat", &handle), DOS_OK);
             DosClose(handle);
         },
         "THIRD.DAT", "third.dat"},
        {"renamed behind the layer's back",
         [this] { fs::rename(root_ / "Work/first.dat", root_ / "Work/FIRST.TXT"); }, "first.txt",
         "FIRST.TXT"},
        {"the old name is gone", [] {}, "first.dat", ""},
        {"renamed by the layer", [] { ASSERT_EQ(DosRename("third.dat", "fourth.dat"), DOS_OK); },
         "FOURTH.dat", "fourth.dat"},
        {"removed behind the layer's back", [this] { fs::remove(root_ / "Work/Second.DAT"); },
         "SECOND.DAT", ""},
        {"removed by the layer", [] { ASSERT_EQ(DosDelete("fourth.dat"), DOS_OK); }, "fourth.dat",
         ""},
        {"another directory in its place",
         [this] {
             // FIRST.TXT moves away with Old, so a listing kept from the earlier directory would
             // show it in place of fresh.dat.
             fs::rename(root_ / "Work", root_ / "Old");
             fs::create_directory(root_ / "Work");
             Write("Work/fresh.dat", "x");
             // The working directory went with the old one: back into the new one, whose path
             // is the one read before.
             ASSERT_EQ(DosChangeDirectory("C:\\WORK"), DOS_OK);
         },
         "FRESH.DAT", "fresh.dat"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The last step is known by its address, so the directory swap must stay last in the array
        // and the loop must take its steps by reference.
        if (&step == &steps[std::size(steps) - 1] &&
            !tallimo::testing::SystemMovesTheWorkingDirectory()) {
            continue;  // Windows will not rename a process's working directory
        }
        step.change();
        EXPECT_EQ(FindAll("*.*"), onDisk());
        // A name that is found resolves to its stored spelling, so FIRST.DAT gives Work/first.dat;
        // one that is not there keeps the spelling it was asked for.
        const std::string expected = step.foundAs[0] == '\0'
                                         ? (root_ / "Work" / step.lookup).generic_string()
                                         : (root_ / "Work" / step.foundAs).generic_string();
        EXPECT_EQ(ToHostPath(step.lookup), expected);
        EXPECT_EQ(ToHostPath((std::string("C:\\Work\\") + step.lookup).c_str()), expected);
    }
}

// A directory above the one read is moved away and the same path made again: the path leads to
// another directory now, though nothing happened in the one read.
TEST_F(DosFind, TheSamePathToAnotherDirectoryIsReadAgain) {
    MakeDirectory("Top/Work");
    Write("Top/Work/old.dat", "x");
    ASSERT_EQ(DosChangeDirectory("C:\\Top\\Work"), DOS_OK);
    // This search reads the names under the path once, so that the later one has something
    // outdated to get wrong.
    EXPECT_EQ(FindAll("*.*"), Names{"old.dat"});
    std::filesystem::rename(root_ / "Top", root_ / "Gone");
    MakeDirectory("Top/Work");
    Write("Top/Work/new.dat", "x");
    ASSERT_EQ(DosChangeDirectory("C:\\Top\\Work"), DOS_OK);
    EXPECT_EQ(FindAll("*.*"), Names{"new.dat"});
    EXPECT_EQ(ToHostPath("NEW.DAT"), (root_ / "Top/Work/new.dat").generic_string());
}

TEST_F(DosFind, SortedByNameAndDeletingWhileSearching) {
    for (const char* name : {"b.tmp", "A.tmp", "c.TMP", "a b c.tmp"}) {
        Write(name, "x");
    }
    FindData found;
    Names deleted;
    for (int status = DosFindFirst("*.tmp", 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        deleted.push_back(found.name);
        EXPECT_EQ(FileRemove(found.name.c_str()), 0);
    }
    // Each file was removed while the search stood on it, and none was skipped or repeated. The
    // space (0x20) sorts before the full stop (0x2E), so "a b c.tmp" comes ahead of A.tmp.
    EXPECT_EQ(deleted, (Names{"a b c.tmp", "A.tmp", "b.tmp", "c.TMP"}));
    EXPECT_TRUE(std::filesystem::is_empty(root_));
}

TEST_F(DosFind, TheAttributeFilter) {
    Write("file.txt", "hello");
    Write(".hidden.txt", "h");
    MakeDirectory("Sub.txt");
    EXPECT_EQ(FindAll("*.*"), (Names{"file.txt"}));
    // The attributes asked for add directories or hidden files to the ordinary ones; they do not
    // narrow the result to that kind.
    EXPECT_EQ(FindAll("*.*", ATTR_DIRECTORY), (Names{"file.txt", "Sub.txt"}));
    EXPECT_EQ(FindAll("*.*", ATTR_HIDDEN), (Names{".hidden.txt", "file.txt"}));

    FindData found;
    ASSERT_EQ(DosFindFirst("FILE.TXT", 0, &found), DOS_OK);
    EXPECT_EQ(found.name, "file.txt");
    EXPECT_EQ(found.size, 5u);
    EXPECT_EQ(found.attributes, ATTR_ARCHIVE);
    EXPECT_NE(found.date, 0);
}

TEST_F(DosFind, InAnotherDirectory) {
    Write("My Data/S9009501.dat", "x");
    Write("My Data/s9009502.DAT", "x");
    EXPECT_EQ(FindAll("my data\\s900????.dat"), (Names{"S9009501.dat", "s9009502.DAT"}));
    EXPECT_EQ(FindAll("C:\\MY DATA\\*.*"), (Names{"S9009501.dat", "s9009502.DAT"}));
    FindData found;
    EXPECT_EQ(DosFindFirst("nodir\\*.*", 0, &found), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("a/b\\*.*", 0, &found), ERROR_INVALID_NAME);
    // Wildcards are accepted in the last part of the path only.
    EXPECT_EQ(DosFindFirst("*\\*.*", 0, &found), ERROR_INVALID_NAME);
}

TEST_F(DosFind, AnAbandonedSearchCanBeClosed) {
    Write("a.txt", "x");
    Write("b.txt", "x");
    FindData found;
    ASSERT_EQ(DosFindFirst("*.txt", 0, &found), DOS_OK);
    EXPECT_NE(found.searchId, 0u);
    DosFindClose(&found);
    EXPECT_EQ(found.searchId, 0u);
    EXPECT_EQ(DosFindNext(&found), ERROR_NO_MORE_FILES);
    // Reusing the record starts afresh.
    ASSERT_EQ(DosFindFirst("*.txt", 0, &found), DOS_OK);
    // The record still carries the unfinished *.txt search. The new call replaces it, so b.txt is
    // followed by the end and nothing is carried over from the first pattern.
    ASSERT_EQ(DosFindFirst("b.*", 0, &found), DOS_OK);
    EXPECT_EQ(found.name, "b.txt");
    EXPECT_EQ(DosFindNext(&found), ERROR_NO_MORE_FILES);
}

}  // namespace
}  // namespace platform::testing
