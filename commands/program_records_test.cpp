// The records the menu, the usage and the dispatch are read from: each menu letter chooses
// one item, each command has one kind and one name, and every name finds its own record.
#include "commands/program_records.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ProgramRecords, EachLetterAndEachNameBelongsToOneRecordOfOneKind) {
  std::set<char> letters;
  std::set<std::string> names;
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.menuLetter != 0) {
      EXPECT_TRUE(letters.insert(record.menuLetter).second) << record.menuLetter;
      EXPECT_TRUE(record.menuLetter >= 'A' && record.menuLetter <= 'Z' && record.menuLetter != 'Q')
          << record.menuLetter << " is not a letter the menu can take";
      EXPECT_NE(record.screen, nullptr) << record.menuLetter;
      EXPECT_NE(record.menuText, nullptr) << record.menuLetter;
    }
    const int kinds =
        (record.calculator != nullptr) + (record.reference != nullptr) + (record.own != nullptr);
    EXPECT_EQ(kinds, record.HasCommand() ? 1 : 0) << record.menuLetter;
    if (!record.HasCommand()) continue;
    EXPECT_TRUE(names.insert(record.CommandName()).second) << record.CommandName();
    EXPECT_EQ(FindCommandRecord(record.CommandName()), &record) << record.CommandName();
  }
  // The menu's ten items, A to J, as the screens have them.
  EXPECT_EQ(std::string(letters.begin(), letters.end()), "ABCDEFGHIJ");
  EXPECT_EQ(FindCommandRecord("no-such-command"), nullptr);
  EXPECT_EQ(FindCommandRecord("rod"), nullptr);  // a name, not the start of one
}

}  // namespace
