// The syntax of script lines.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/ScriptReader.h"
#include "cli/ScriptSource.h"

namespace {
struct Case {
  const char* line;
  ScriptLineKind kind;
  const char* text;
};

class ScriptLineKinds : public testing::TestWithParam<Case> {};

TEST_P(ScriptLineKinds, Classifies) {
  const Case& c = GetParam();
  ScriptLine line;
  std::string error;
  ASSERT_TRUE(parseScriptLine(c.line, 7, &line, &error)) << c.line << ": " << error;
  EXPECT_EQ(line.kind, c.kind) << c.line;
  EXPECT_EQ(line.text, c.text) << c.line;
  EXPECT_EQ(line.lineNumber, 7);
}

INSTANTIATE_TEST_SUITE_P(All, ScriptLineKinds,
                         testing::Values(Case{"", ScriptLineKind::Enter, ""}, Case{"   \t", ScriptLineKind::Enter, ""},
                                         Case{"\r", ScriptLineKind::Enter, ""},
                                         Case{"; a comment", ScriptLineKind::Comment, "; a comment"},
                                         Case{"  LINE  ", ScriptLineKind::Word, "LINE"},
                                         Case{"Rect\r", ScriptLineKind::Word, "Rect"},
                                         Case{"-x", ScriptLineKind::Word, "-x"},
                                         Case{"1st", ScriptLineKind::Word, "1st"},
                                         Case{"12.5", ScriptLineKind::Number, "12.5"},
                                         Case{"-3e2", ScriptLineKind::Number, "-3e2"},
                                         Case{"10,20", ScriptLineKind::Point, "10,20"},
                                         Case{"1.5, -2 ,3", ScriptLineKind::Point, "1.5, -2 ,3"},
                                         Case{"@5,0", ScriptLineKind::RelativePoint, "@5,0"},
                                         Case{"@echo hello world", ScriptLineKind::Directive, "echo"},
                                         Case{"\"a; \\\"b\\\"\"", ScriptLineKind::Text, "a; \"b\""},
                                         Case{"two words", ScriptLineKind::Text, "two words"},
                                         Case{"Привет", ScriptLineKind::Word, "Привет"}));

TEST(ScriptLine, PointCoordinates) {
  ScriptLine line;
  std::string error;
  ASSERT_TRUE(parseScriptLine("1.5,-2,3", 1, &line, &error));
  EXPECT_DOUBLE_EQ(line.x, 1.5);
  EXPECT_DOUBLE_EQ(line.y, -2);
  EXPECT_DOUBLE_EQ(line.z, 3);
  EXPECT_TRUE(line.hasZ);
  ASSERT_TRUE(parseScriptLine("@-1,4", 1, &line, &error));
  EXPECT_DOUBLE_EQ(line.x, -1);
  EXPECT_DOUBLE_EQ(line.y, 4);
  EXPECT_FALSE(line.hasZ);
  ASSERT_TRUE(parseScriptLine("@button  OK  ", 1, &line, &error));
  EXPECT_EQ(line.argument, "OK");
}

TEST(ScriptLine, BadLinesAreRejectedWithAReason) {
  const std::string bad[] = {"1,2,3,4", "1,,2", "1,x", "@1,", "\"open", "\"a\" b", "1e999", "1.2.3", "@", "a\x01b",
                             "\xff\xfe", std::string(70000, 'a')};
  for (const std::string& text : bad) {
    ScriptLine line;
    std::string error;
    EXPECT_FALSE(parseScriptLine(text, 1, &line, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ScriptSource, SkipsCommentsAndNamesTheLineOfAnError) {
  std::istringstream in("; header\nLINE\n\n0,0\n1,x\nnever\n");
  ScriptSource source(in, "t.scr");
  ScriptLine line;
  ASSERT_EQ(source.next(&line), ScriptSource::Status::Line);
  EXPECT_EQ(line.lineNumber, 2);
  ASSERT_EQ(source.next(&line), ScriptSource::Status::Line);
  EXPECT_EQ(line.kind, ScriptLineKind::Enter);
  ASSERT_EQ(source.next(&line), ScriptSource::Status::Line);
  EXPECT_EQ(line.kind, ScriptLineKind::Point);
  ASSERT_EQ(source.next(&line), ScriptSource::Status::Error);
  EXPECT_EQ(source.error().rfind("t.scr:5: ", 0), 0u) << source.error();
}
}  // namespace
