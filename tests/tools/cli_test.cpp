// The command line itself: help, version, usage errors, global options on
// either side of the command; and the JSON writer the --json output rests on.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "cli_args.h"
#include "ctl_runner.h"
#include "json_writer.h"
#include "support/temp_dir.h"
#include "text_util.h"

namespace orvik::test {
namespace {

using ctl::JsonWriter;

TEST(OrvikctlCli, HelpListsEveryCommandAndVersionNamesTheTool) {
  const CtlRun help = RunCtl({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The two leading spaces match the indented command list, so a command merely mentioned after a
  // single space does not count.
  for (const char* command : {"list", "show", "apply", "export", "macros", "hex", "skin", "picture", "caps"})
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
  const CtlRun version = RunCtl({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(version.out.rfind("orvikctl ", 0), 0u);
}

TEST(OrvikctlCli, UsageErrorsAreOneLineAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},                           // no command
      {"frobnicate"},               // unknown command
      {"show"},                     // missing file
      {"show", "a", "b"},           // one too many
      {"show", "--bogus", "f"},     // unknown option
      {"--config"},                 // option without its value
      {"export", "0", "x.Q48317"},  // profile number out of range
      {"apply", "f", "--profile", "6"},
  };
  for (const auto& args : cases) {
    const CtlRun run = RunCtl(args);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(run.ErrLines()[0].rfind("orvikctl: ", 0), 0u);
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(OrvikctlCli, GlobalOptionsMayStandBeforeOrAfterTheCommand) {
  TempDir scratch;
  WriteText(scratch / "a.hex", ":0100000001FE\n:00000001FF\n");
  const CtlRun before =
      RunCtl({"--json", "--config", (scratch / "cfg").string(), "hex", (scratch / "a.hex").string()});
  const CtlRun after =
      RunCtl({"hex", (scratch / "a.hex").string(), "--config=" + (scratch / "cfg").string(), "--json"});
  EXPECT_EQ(before.exitCode, 0);
  EXPECT_EQ(before.out, after.out);
  EXPECT_EQ(before.Json().value("sum").toInt(), (1 - 0xFF) & 0xFFFF);
}

TEST(OrvikctlArgs, WordsAfterDoubleDashAreNeverOptions) {
  const ctl::CommandLine line = ctl::ParseCommandLine({"show", "--json", "--", "--profile", "-x"});
  EXPECT_TRUE(line.options.json);
  EXPECT_EQ(line.command, "show");
  // A copy, because TakeOption works on the list it is given.
  std::vector<ctl::Word> args = line.args;
  std::string error;
  // The word looks just like the option but stood after the double dash, so it must not match.
  // Both words then remain, and Positional, asked for exactly two, returns them.
  EXPECT_FALSE(ctl::TakeOption(args, "--profile", error));
  const auto words = ctl::Positional(args, 2, 2, error);
  ASSERT_TRUE(words) << error;
  EXPECT_EQ((*words)[0], "--profile");
  EXPECT_EQ((*words)[1], "-x");
}

// Each refusal says what is wrong with what was given.
TEST(OrvikctlCli, RefusalsNameWhatIsWrongWithTheInput) {
  TempDir scratch;
  const std::string cfg = (scratch / "cfg").string();
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"assign", "2", "mute", "--profile", "1", "--profile", "2"},
       "orvikctl: --profile is given twice (see orvikctl --help)"},
      {{"assign", "2", "keys:ctrl+shift+t+a+b"},
       "orvikctl: keys:ctrl+shift+t+a+b: one key after the modifiers, not \"t\" and \"a+b\""},
      {{"skin", (scratch / "").string()},
       "orvikctl: " + (scratch / "").string() + ": is a folder, not a skin file"},
      {{"assign", "2", "keys:ctrl+nosuchkey"}, "orvikctl: keys:ctrl+nosuchkey: unknown key \"nosuchkey\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--simulate", "--config", cfg};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CtlRun run = RunCtl(args);
    EXPECT_NE(run.exitCode, 0) << c.line;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_EQ(run.ErrLines()[0], c.line);
  }
}

TEST(OrvikctlArgs, NumbersMustBeWholeAndInRange) {
  EXPECT_EQ(ctl::ParseNumber("3", 1, 5), 3);
  for (const char* bad : {"", "0", "6", "3x", " 3", "-1", "99999999999", "01", "003"})
    EXPECT_FALSE(ctl::ParseNumber(bad, 1, 5)) << bad;
}

TEST(OrvikctlCli, AnUnwritableTraceIsAnErrorBeforeAnythingIsSent) {
  TempDir scratch;
  const CtlRun run =
      RunCtl({"list", "--simulate", "--hid-trace", (scratch / "no/such/folder/trace.txt").string()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("trace"), std::string::npos);
}

TEST(OrvikctlText, RecordTextBecomesUtf8WithLoneSurrogatesReplaced) {
  EXPECT_EQ(ctl::ToUtf8(u"A\u00FC\u20AC"), "A\xC3\xBC\xE2\x82\xAC");
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8.
  EXPECT_EQ(ctl::ToUtf8(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");  // a pair: one code point
  // A low surrogate before a high one is no pair, so each becomes its own U+FFFD (EF BF BD).
  EXPECT_EQ(ctl::ToUtf8(std::u16string{u'x', 0xDC00, 0xD800}), "x\xEF\xBF\xBD\xEF\xBF\xBD");
  // Red is in the lowest byte of the value: 00, then 80 for green and FF for blue.
  EXPECT_EQ(ctl::ColourText(0x00FF8000), "#0080FF");
}

TEST(OrvikctlJson, EscapesControlsQuotesAndRepairsBrokenUtf8) {
  JsonWriter json;
  json.BeginObject()
      .Field("q", std::string("a\"b\\c\n\t\x01"))
      .Field("u", std::string("\xC3\xBC"))      // valid: kept
      .Field("bad", std::string("x\xFFy\xC3"))  // stray and cut-off bytes
      .Field("surrogate", std::string("\xED\xA0\x80"))
      .EndObject();
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.Text()));
  ASSERT_TRUE(doc.isObject()) << json.Text();
  EXPECT_EQ(doc.object().value("q").toString(), QString("a\"b\\c\n\t\x01"));
  EXPECT_EQ(doc.object().value("u").toString(), QString::fromUtf8("\xC3\xBC"));
  EXPECT_EQ(doc.object().value("bad").toString(), QString::fromUtf8("x\xEF\xBF\xBDy\xEF\xBF\xBD"));
  EXPECT_EQ(doc.object().value("surrogate").toString(),
            QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST(OrvikctlJson, NestsArraysAndObjectsIncludingEmptyOnes) {
  JsonWriter json;
  json.BeginObject().Key("list").BeginArray().Int(1).Null().Bool(false);
  // Closes the inner object and array, then the list, before adding n to the outer object, so a
  // wrong nesting level would put n in the wrong place.
  json.BeginObject().EndObject().BeginArray().EndArray().EndArray().Field("n", -5).EndObject();
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.Text()));
  ASSERT_TRUE(doc.isObject()) << json.Text();
  const QJsonArray list = doc.object().value("list").toArray();
  // The five are 1, null, false, {} and []: empty containers count as elements too.
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[0].toInt(), 1);
  EXPECT_TRUE(list[1].isNull());
  EXPECT_TRUE(list[3].toObject().isEmpty());
  EXPECT_TRUE(list[4].toArray().isEmpty());
  EXPECT_EQ(doc.object().value("n").toInt(), -5);
}

}  // namespace
}  // namespace orvik::test
