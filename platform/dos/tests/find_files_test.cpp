#include "dos_fixture.h"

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
    EXPECT_EQ(FindAll("ser???.ini"), (Names{"SER005.INI", "ser900.ini"}));
    EXPECT_EQ(FindAll("s900????.dat"), (Names{"S9009403.DAT", "s9009404.dat"}));
    EXPECT_EQ(FindAll("rep007*.tmp", ATTR_ARCHIVE), (Names{"rep007.tmp", "REP007OLD.TMP"}));
    EXPECT_EQ(FindAll("nothing*.x"), Names{});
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
    EXPECT_EQ(deleted, (Names{"a b c.tmp", "A.tmp", "b.tmp", "c.TMP"}));
    EXPECT_TRUE(std::filesystem::is_empty(root_));
}

TEST_F(DosFind, TheAttributeFilter) {
    Write("file.txt", "hello");
    Write(".hidden.txt", "h");
    MakeDirectory("Sub.txt");
    EXPECT_EQ(FindAll("*.*"), (Names{"file.txt"}));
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
    ASSERT_EQ(DosFindFirst("b.*", 0, &found), DOS_OK);
    EXPECT_EQ(found.name, "b.txt");
    EXPECT_EQ(DosFindNext(&found), ERROR_NO_MORE_FILES);
}

}  // namespace
}  // namespace platform::testing
