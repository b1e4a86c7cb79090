/*
 * Checks the permission table, the decision made from it and the bridge that answers messages by
 * that decision. Most tests read one table built at first use; the test of denials and remote
 * contexts fills its own, since the built one has no denials and its grants are local. A message
 * goes through the bridge in stages: size and nesting, JSON shape, key, permission, handler. The
 * expected replies fix which stage speaks first, and a run counter shows whether a handler was
 * reached.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "acl/bridge_protocol.hpp"
#include "acl/check.hpp"
#include "acl/glob.hpp"
#include "acl/permission_table.hpp"

namespace {

using lumaso::acl::PermissionTable;

// The table is built at the first call and then shared; it is const, so no test can change what
// another one reads.
const PermissionTable& table() {
  static const PermissionTable kTable = lumaso::acl::build_permission_table();
  return kTable;
}

// Command names use underscores and permission identifiers use dashes: shell_version gives
// shell-version, as in allow-shell-version.
std::string dashed(std::string s) {
  std::replace(s.begin(), s.end(), '_', '-');
  return s;
}

// Fixes the totals over the manifests. With one allow and one deny permission per command, 149
// commands give 298 permissions. The 83 allowed commands are far fewer, because only members of
// the granted default sets become grants.
TEST(PermissionTable, Sizes) {
  const auto& t = table();
  std::size_t commands = 0, permissions = 0, default_sets = 0;
  for (const auto& [key, m] : t.manifests) {
    std::set<std::string> names;
    for (const auto& [id, p] : m.permissions) {
      // A command is named once by its allow and once by its deny permission; the set counts it
      // once for the manifest.
      names.insert(p.commands_allowed.begin(), p.commands_allowed.end());
      names.insert(p.commands_denied.begin(), p.commands_denied.end());
    }
    commands += names.size();
    permissions += m.permissions.size();
    default_sets += m.default_set.has_value();
    EXPECT_TRUE(m.permission_sets.empty()) << key;
    EXPECT_FALSE(m.scope_schema) << key;
  }
  EXPECT_EQ(t.manifests.size(), 11u);
  EXPECT_EQ(commands, 149u);
  EXPECT_EQ(permissions, 298u);
  EXPECT_EQ(default_sets, 11u);
  EXPECT_EQ(t.allowed_commands.size(), 83u);
  EXPECT_TRUE(t.denied_commands.empty());
  EXPECT_TRUE(t.command_scopes.empty());
  EXPECT_TRUE(t.global_scopes.empty());
  EXPECT_TRUE(t.scope_states.empty());
}

// Walks the table and the rows in step, so the order of the manifests is tested along with their
// contents. A key that is a prefix of another sorts first, hence "core" before "core:app".
TEST(PermissionTable, ManifestsInByteOrderWithTheirDefaultSets) {
  struct Row {
    const char* key;
    std::size_t permissions;
    std::size_t members;
    const char* first_member;
  };
  const Row rows[] = {
      {"core", 0, 9, "core:path:default"},
      {"core:app", 14, 3, "allow-version"},
      {"core:event", 8, 4, "allow-listen"},
      {"core:image", 10, 5, "allow-new"},
      {"core:menu", 44, 22, "allow-new"},
      {"core:path", 16, 8, "allow-resolve-directory"},
      {"core:resources", 2, 1, "allow-close"},
      {"core:tray", 22, 11, "allow-new"},
      {"core:webview", 34, 4, "allow-get-all-webviews"},
      {"core:window", 146, 25, "allow-get-all-windows"},
      {"log", 2, 1, "allow-log"},
  };
  // This has to stop the test on failure: the loop advances the iterator once per row without
  // looking for the end.
  ASSERT_EQ(table().manifests.size(), std::size(rows));
  auto it = table().manifests.begin();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(it->first, row.key);
    const auto& m = it++->second;
    EXPECT_EQ(m.permissions.size(), row.permissions);
    ASSERT_TRUE(m.default_set);
    EXPECT_EQ(m.default_set->identifier, "default");
    ASSERT_EQ(m.default_set->members.size(), row.members);
    EXPECT_EQ(m.default_set->members.front(), row.first_member);
    const std::string key = row.key;
    // The "core" set has a description made from its members, which has a test of its own.
    if (key != "core") {
      EXPECT_EQ(m.default_set->description,
                key == "log" ? "Allows the log command" : "Default permissions for the plugin.");
    }
  }
  // Members keep the order they were declared in, not a sorted one: "allow-version" stands before
  // "allow-name".
  const auto& app = table().manifests.find("core:app")->second.default_set->members;
  EXPECT_EQ(app, (std::vector<std::string>{"allow-version", "allow-name", "allow-shell-version"}));
}

// The description is rebuilt from the members in their order, so adding or moving one changes the
// text. The length is a second check: 41 characters of heading with its line break, then nine
// lines of 18 characters plus the group's name, 47 for the nine names together, make 250.
TEST(PermissionTable, CoreDefaultSetDescriptionListsItsMembers) {
  const auto& set = *table().manifests.find("core")->second.default_set;
  std::string expected = "Default core plugins set which includes:\n";
  for (const auto& m : set.members) {
    expected += "- '" + m + "'\n";
  }
  EXPECT_EQ(set.description, expected);
  EXPECT_EQ(set.description.size(), 250u);
  // The leading line break ties the match to a whole line; the first member has one too, from the
  // end of the heading.
  EXPECT_NE(set.description.find("\n- 'core:path:default'\n"), std::string::npos);
}

// Identifier, description and command list of a permission all follow from the command's name. For
// shell_version the allow permission is "allow-shell-version", lists only that command as allowed
// and denies none; the deny permission mirrors it.
TEST(PermissionTable, EveryCommandHasOneAllowAndOneDenyPermissionByTheRule) {
  for (const auto& [key, m] : table().manifests) {
    std::set<std::string> commands;
    for (const auto& [id, p] : m.permissions) {
      SCOPED_TRACE(key + " " + id);
      EXPECT_EQ(p.identifier, id);
      EXPECT_FALSE(p.scope_allow || p.scope_deny || p.platforms || p.version);
      // Whatever does not start with "allow-" is taken for a deny permission here; the identifier
      // comparison below then fails if it has some third prefix.
      const bool allow = id.starts_with("allow-");
      const auto& names = allow ? p.commands_allowed : p.commands_denied;
      ASSERT_EQ(names.size(), 1u);
      EXPECT_TRUE((allow ? p.commands_denied : p.commands_allowed).empty());
      const auto& c = names.front();
      EXPECT_EQ(id, (allow ? "allow-" : "deny-") + dashed(c));
      EXPECT_EQ(p.description, (allow ? "Enables the " : "Denies the ") + c +
                                   " command without any pre-configured scope.");
      commands.insert(c);
    }
    // Identifiers are unique in the map and each follows from one command, so a command can have
    // at most two. Twice the number of commands therefore means that both exist for every one.
    EXPECT_EQ(m.permissions.size(), 2 * commands.size()) << key;
    // The members of "core" name the default sets of other groups, such as "core:path:default",
    // and "core" has no permissions of its own to find them in.
    if (key == "core") {
      continue;
    }
    for (const auto& member : m.default_set->members) {
      EXPECT_TRUE(m.permissions.contains(member)) << key << " " << member;
    }
  }
}

// Checks the result of resolving the grant: which commands are in, which stay out, and that each
// has a single grant for the window "main" with local content.
TEST(PermissionTable, GrantResolvesToOneLocalMainWindowGrantPerCommand) {
  const auto& allowed = table().allowed_commands;
  for (const char* key : {"plugin:app|name", "plugin:app|version", "plugin:app|shell_version",
                          "plugin:menu|remove_at", "plugin:window|title", "plugin:path|resolve",
                          "plugin:resources|close", "plugin:webview|webview_size",
                          "plugin:window|is_visible", "plugin:event|emit_to"}) {
    EXPECT_TRUE(allowed.contains(key)) << key;
  }
  // The log group has a manifest with a default set, yet its command is absent, so a manifest
  // alone grants nothing. "plugin:core|default" shows that the name of a set does not turn into a
  // command.
  for (const char* key : {"plugin:window|set_title", "plugin:webview|print", "plugin:log|log",
                          "plugin:app|app_hide", "plugin:core|default"}) {
    EXPECT_FALSE(allowed.contains(key)) << key;
  }

  std::map<std::string, int> per_group;
  for (const auto& [key, grants] : allowed) {
    ASSERT_TRUE(key.starts_with("plugin:")) << key;
    // Cuts the group from between "plugin:", 7 characters, and the bar: in "plugin:app|name" the
    // bar is at 10, so 3 characters from position 7 give "app".
    ++per_group[key.substr(7, key.find('|') - 7)];
    ASSERT_EQ(grants.size(), 1u) << key;
    const auto& g = grants.front();
    EXPECT_FALSE(g.scope_number);
    EXPECT_EQ(g.window_patterns, std::vector<std::string>{"main"});
    EXPECT_TRUE(g.webview_patterns.empty());
    EXPECT_TRUE(std::holds_alternative<lumaso::acl::LocalContext>(g.context));
  }
  // These counts add up to the 83 allowed commands and equal the default set sizes of the groups,
  // log left out.
  EXPECT_EQ(per_group, (std::map<std::string, int>{{"app", 3},
                                                   {"event", 4},
                                                   {"image", 5},
                                                   {"menu", 22},
                                                   {"path", 8},
                                                   {"resources", 1},
                                                   {"tray", 11},
                                                   {"webview", 4},
                                                   {"window", 25}}));
}

// Runs single requests through the check. An empty result means the command may run; otherwise the
// result is the refusal text for the caller.
TEST(Check, RequestsAgainstTheTable) {
  constexpr std::string_view kKey = "rA{3p-Xy!0Q.vq9Lm?Ze";
  constexpr std::string_view kLocal = "lumaso://localhost";
  const std::string not_allowed = " not allowed by ACL";
  struct Case {
    const char* name;
    lumaso::acl::CommandRequest request;
    std::optional<std::string> refusal;
  };
  // The window label must match whole, so both "main2" and "mai" are refused, while the web-view
  // label is free because the grants carry no pattern for it. The origin must be equal too, port
  // included. The wrong key differs in its last character only and the prefix lacks just that one.
  // With a wrong key and an ungranted command the key refusal comes first, so such a caller does
  // not learn what is granted. "greet" has no plugin prefix and passes; the bridge then looks for
  // its handler.
  const Case cases[] = {
      {"granted", {kKey, "plugin:window|title", "main", "main", kLocal, ""}, std::nullopt},
      {"granted, other web-view label",
       {kKey, "plugin:app|name", "main", "other", kLocal, ""},
       std::nullopt},
      {"not in the default set",
       {kKey, "plugin:window|set_title", "main", "main", kLocal, ""},
       "Command plugin:window|set_title" + not_allowed},
      {"web-view print",
       {kKey, "plugin:webview|print", "main", "main", kLocal, ""},
       "Command plugin:webview|print" + not_allowed},
      {"log",
       {kKey, "plugin:log|log", "main", "main", kLocal, ""},
       "Command plugin:log|log" + not_allowed},
      {"unknown group",
       {kKey, "plugin:nope|title", "main", "main", kLocal, ""},
       "Command plugin:nope|title" + not_allowed},
      {"other window",
       {kKey, "plugin:window|title", "main2", "main", kLocal, ""},
       "Command plugin:window|title" + not_allowed},
      {"window label prefix",
       {kKey, "plugin:window|title", "mai", "main", kLocal, ""},
       "Command plugin:window|title" + not_allowed},
      {"other origin",
       {kKey, "plugin:window|title", "main", "main", "https://example.org", ""},
       "Command plugin:window|title" + not_allowed},
      {"local origin with a port",
       {kKey, "plugin:window|title", "main", "main", "lumaso://localhost:1", ""},
       "Command plugin:window|title" + not_allowed},
      {"no origin",
       {kKey, "plugin:window|title", "main", "main", "", ""},
       "Command plugin:window|title" + not_allowed},
      {"wrong key",
       {"rA{3p-Xy!0Q.vq9Lm?Zf", "plugin:window|title", "main", "main", kLocal, ""},
       std::string(lumaso::acl::kWrongKeyRefusal)},
      {"key prefix",
       {kKey.substr(0, 19), "plugin:window|title", "main", "main", kLocal, ""},
       std::string(lumaso::acl::kWrongKeyRefusal)},
      {"missing key",
       {"", "plugin:window|title", "main", "main", kLocal, ""},
       std::string(lumaso::acl::kWrongKeyRefusal)},
      {"wrong key, ungranted command",
       {"x", "plugin:webview|print", "main", "main", kLocal, ""},
       std::string(lumaso::acl::kWrongKeyRefusal)},
      {"application command", {kKey, "greet", "main", "main", kLocal, ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumaso::acl::check(table(), c.request, kKey, kLocal), c.refusal) << c.name;
  }
  // The refusal of a wrong key never shows either key.
  const auto refusal = lumaso::acl::check(table(), cases[0].request, "other-key", kLocal);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->find(kKey), std::string::npos);
  EXPECT_EQ(refusal->find("other-key"), std::string::npos);
  // An empty expected key admits nothing.
  EXPECT_TRUE(
      lumaso::acl::check(table(), {"", "plugin:app|name", "main", "main", kLocal, ""}, "", kLocal));
}

// Uses a table filled by hand to reach two paths the built table does not have: a command both
// allowed and denied by the same grant, and a grant for remote pages.
TEST(Check, DeniedCommandsWinAndGrantContextsApply) {
  using namespace lumaso::acl;
  PermissionTable t;
  const CommandGrant main_local{std::nullopt, {"main"}, {}, LocalContext{}};
  t.allowed_commands["plugin:window|title"] = {main_local};
  t.denied_commands["plugin:window|title"] = {main_local};
  // No window pattern is set, so the window does not restrict this grant; the web-view label and
  // the page address have to match.
  t.allowed_commands["plugin:window|theme"] = {
      CommandGrant{std::nullopt, {}, {"view-*"}, RemoteContext{"https://*.example.org/*"}}};
  constexpr std::string_view kKey = "k";
  // Window, key and origin stay fixed, so a difference between the calls below comes from the
  // web-view label or the address alone.
  const auto remote = [&](std::string_view webview, std::string_view url) {
    return check(t, {kKey, "plugin:window|theme", "main", webview, "https://a.example.org", url},
                 kKey, "lumaso://localhost");
  };
  EXPECT_EQ(check(t, {kKey, "plugin:window|title", "main", "main", "lumaso://localhost", ""}, kKey,
                  "lumaso://localhost"),
            "Command plugin:window|title not allowed by ACL");
  // Only the first call fits both patterns. "main" misses "view-*", the host example.com misses
  // the address pattern, and an empty address matches no remote pattern. The origin is the same in
  // the third call, which shows that the pattern is held against the address and not the origin.
  EXPECT_EQ(remote("view-1", "https://a.example.org/page"), std::nullopt);
  EXPECT_TRUE(remote("main", "https://a.example.org/page"));
  EXPECT_TRUE(remote("view-1", "https://example.com/page"));
  EXPECT_TRUE(remote("view-1", ""));
}

// A pattern has to cover the whole text and case counts. A star stands for any run of characters,
// the empty one included, and a question mark for exactly one.
TEST(Glob, Patterns) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // In "aXbYbZc" the stars of "a*b*c" take up the text around one of the two b's and the final c
  // closes the match; without that c it fails. "*?" needs at least one character, so it refuses
  // the empty text. A star in the text is an ordinary character: "a*" does not match it.
  const Case cases[] = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "Main", false},
      {"main", "", false},
      {"", "", true},
      {"", "a", false},
      {"*", "", true},
      {"*", "anything", true},
      {"m*", "main", true},
      {"*n", "main", true},
      {"*n", "mainx", false},
      {"m*n", "mn", true},
      {"?", "", false},
      {"?", "a", true},
      {"?", "ab", false},
      {"ma?n", "main", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"**", "x", true},
      {"*a*", "bab", true},
      {"*?", "", false},
      {"*", "*", true},
      {"a*", "*", false},
      {"main*", "main", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumaso::acl::glob_match(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
  }
}

}  // namespace

namespace {

using lumaso::acl::HandlerOutcome;
using nlohmann::json;

// Feeds whole messages to the bridge and compares the reply and the number of handler runs.
// Failures too come back as a reply with "ok" false, even when a handler throws.
TEST(Bridge, AnswersMessages) {
  constexpr std::string_view kKey = "0123456789abcdefghij";
  constexpr std::string_view kLocal = "lumaso://localhost";
  // The handlers count through a reference to this variable, so a refused message that still
  // reached a handler would show.
  int runs = 0;
  lumaso::acl::HandlerMap handlers{
      {"plugin:window|title",
       [&](const json&) {
         ++runs;
         return HandlerOutcome::value("Lumaso");
       }},
      {"plugin:app|name",
       [&](const json& payload) {
         ++runs;
         if (!payload.is_null()) {
           return HandlerOutcome::failure("no arguments expected");
         }
         return HandlerOutcome::value("lumaso");
       }},
      {"plugin:app|version",
       [&](const json&) -> HandlerOutcome {
         ++runs;
         // The text of a standard exception ends up in the reply, after "failed: ".
         throw std::runtime_error("boom");
       }},
      {"plugin:app|shell_version",
       [&](const json&) -> HandlerOutcome {
         ++runs;
         // A thrown value of another type has no text to pass on; the reply then ends at "failed".
         throw 42;  // not a std::exception
       }},
  };
  const lumaso::acl::Caller main{"main", "main", "lumaso://localhost/index.html"};
  // The payload alone fills the limit, so with the envelope around it the message is over.
  const std::string huge = R"({"id":1,"command":"plugin:window|title","payload":")" +
                           std::string(lumaso::acl::kMaxMessageBytes, 'x') + "\"}";
  // The brackets are balanced, so this is valid JSON and only its depth of 100 arrays can be the
  // reason for refusal.
  const std::string deep = R"({"id":1,"command":"plugin:window|title","payload":)" +
                           std::string(100, '[') + std::string(100, ']') + "}";
  struct Case {
    const char* name;
    std::string message;
    lumaso::acl::Caller caller;
    std::string_view key;
    json reply;
    int runs;
  };
  // The id is a JSON value rather than a number because replies to messages without a usable id
  // carry null.
  const auto refused = [](json id, std::string text) {
    return json{{"id", id}, {"ok", false}, {"error", text}};
  };
  // The replies show the order of the stages. A message refused for size or depth still gets its
  // id when it starts with a plain one; a leading space or "1e3" gives null. The second deep
  // message never closes its arrays, yet is refused for depth, not syntax. A wrong key is reported
  // before an odd command name is. "set_title" has no handler here and gets the permission
  // refusal, so permission is decided before the handler is looked up; "is_closable" is granted
  // and gets "not found".
  const Case cases[] = {
      {"granted",
       R"({"id":7,"command":"plugin:window|title"})",
       main,
       kKey,
       {{"id", 7}, {"ok", true}, {"value", "Lumaso"}},
       1},
      {"payload passed on", R"({"id":8,"command":"plugin:app|name","payload":{"a":1}})", main, kKey,
       refused(8, "no arguments expected"), 1},
      {"handler throws", R"({"id":9,"command":"plugin:app|version"})", main, kKey,
       refused(9, "Command plugin:app|version failed: boom"), 1},
      {"handler throws something else", R"({"id":10,"command":"plugin:app|shell_version"})", main,
       kKey, refused(10, "Command plugin:app|shell_version failed"), 1},
      {"granted, no handler", R"({"id":2,"command":"plugin:window|is_closable"})", main, kKey,
       refused(2, "Command plugin:window|is_closable not found"), 0},
      {"application command", R"({"id":2,"command":"greet"})", main, kKey,
       refused(2, "Command greet not found"), 0},
      {"not granted", R"({"id":3,"command":"plugin:window|set_title","payload":{"title":"x"}})",
       main, kKey, refused(3, "Command plugin:window|set_title not allowed by ACL"), 0},
      {"other origin",
       R"({"id":4,"command":"plugin:window|title"})",
       {"main", "main", "https://example.org/"},
       kKey,
       refused(4, "Command plugin:window|title not allowed by ACL"),
       0},
      {"other host of the scheme",
       R"({"id":4,"command":"plugin:window|title"})",
       {"main", "main", "lumaso://other/index.html"},
       kKey,
       refused(4, "Command plugin:window|title not allowed by ACL"),
       0},
      {"credentials do not hide the host",
       R"({"id":4,"command":"plugin:window|title"})",
       {"main", "main", "lumaso://localhost@evil.org/"},
       kKey,
       refused(4, "Command plugin:window|title not allowed by ACL"),
       0},
      {"no address",
       R"({"id":4,"command":"plugin:window|title"})",
       {"main", "main", ""},
       kKey,
       refused(4, "Command plugin:window|title not allowed by ACL"),
       0},
      {"other window",
       R"({"id":5,"command":"plugin:window|title"})",
       {"second", "second", "lumaso://localhost/"},
       kKey,
       refused(5, "Command plugin:window|title not allowed by ACL"),
       0},
      {"wrong key", R"({"id":6,"command":"plugin:window|title"})", main, "01234567890123456789",
       refused(6, std::string(lumaso::acl::kWrongKeyRefusal)), 0},
      {"missing key", R"({"id":6,"command":"plugin:window|title"})", main, "",
       refused(6, std::string(lumaso::acl::kWrongKeyRefusal)), 0},
      {"not JSON", "plugin:window|title", main, kKey,
       refused(nullptr, "Malformed bridge message: not a JSON object"), 0},
      {"empty", "", main, kKey, refused(nullptr, "Malformed bridge message: not a JSON object"), 0},
      {"truncated", R"({"id":1,"command":"plugin:window|ti)", main, kKey,
       refused(nullptr, "Malformed bridge message: not a JSON object"), 0},
      {"array", R"([1,"plugin:window|title"])", main, kKey,
       refused(nullptr, "Malformed bridge message: not a JSON object"), 0},
      {"no id", R"({"command":"plugin:window|title"})", main, kKey,
       refused(nullptr, "Malformed bridge message: no id"), 0},
      {"negative id", R"({"id":-1,"command":"plugin:window|title"})", main, kKey,
       refused(nullptr, "Malformed bridge message: no id"), 0},
      {"text id", R"({"id":"1","command":"plugin:window|title"})", main, kKey,
       refused(nullptr, "Malformed bridge message: no id"), 0},
      {"no command", R"({"id":1})", main, kKey, refused(1, "Malformed bridge message: no command"),
       0},
      {"command not text", R"({"id":1,"command":["plugin:window|title"]})", main, kKey,
       refused(1, "Malformed bridge message: no command"), 0},
      {"empty command", R"({"id":1,"command":""})", main, kKey, refused(1, "Command  not found"),
       0},
      {"odd characters", R"({"id":1,"command":"plugin:window|title\u0000"})", main, kKey,
       refused(1, std::string("Command plugin:window|title") + '\0' + " not found"), 0},
      {"space", R"({"id":1,"command":"plugin:window| title"})", main, kKey,
       refused(1, "Command plugin:window| title not found"), 0},
      {"non-ASCII", R"({"id":1,"command":"plugin:window|tïtle"})", main, kKey,
       refused(1, "Command plugin:window|tïtle not found"), 0},
      {"long name", R"({"id":1,"command":")" + std::string(300, 'a') + "\"}", main, kKey,
       refused(1, "Command " + std::string(300, 'a') + " not found"), 0},
      {"odd characters, wrong key", R"({"id":1,"command":"plugin:window| title"})", main,
       "01234567890123456789", refused(1, std::string(lumaso::acl::kWrongKeyRefusal)), 0},
      {"huge payload", huge, main, kKey, refused(1, "Bridge message too large"), 0},
      {"huge, no leading id", " " + huge, main, kKey, refused(nullptr, "Bridge message too large"),
       0},
      {"deep payload", deep, main, kKey, refused(1, "Bridge message nested too deeply"), 0},
      {"deep, id not a number", R"({"id":1e3,"payload":)" + std::string(100, '[') + "}", main, kKey,
       refused(nullptr, "Bridge message nested too deeply"), 0},
  };
  for (const auto& c : cases) {
    // Reset for each case, since the handlers add to one shared counter.
    runs = 0;
    const auto text =
        lumaso::acl::answer(table(), handlers, c.caller, c.key, c.message, kKey, kLocal);
    // Comparing parsed values leaves the order of members and the spacing free, and a reply that
    // is not valid JSON makes the test fail.
    EXPECT_EQ(json::parse(text), c.reply) << c.name;
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

TEST(Bridge, OriginOfAddresses) {
  const std::pair<const char*, const char*> cases[] = {
      {"lumaso://localhost/index.html", "lumaso://localhost"},
      {"lumaso://localhost", "lumaso://localhost"},
      {"lumaso://localhost?x#y", "lumaso://localhost"},
      {"https://example.org:8443/a/b", "https://example.org:8443"},
      {"https://user:pw@example.org/", "https://example.org"},
      {"about:blank", ""},
      {"data:text/html,<p>", ""},
      {"lumaso:///index.html", ""},
      {"", ""},
  };
  for (const auto& [url, origin] : cases) {
    EXPECT_EQ(lumaso::acl::origin_of(url), origin) << url;
  }
}

}  // namespace
