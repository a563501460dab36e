#include <cstdio>

#include "engine/core/record_cipher.h"
#include "sdk/encrypt_utils.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

namespace {
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
}  // namespace

TEST(RecordCipherTest, MatchesTheOpensslCommandAndRoundTrips) {
  for (const char* text : {"remote_pref", "{\"AccessToken\":\"abc\",\"LaunchCount\":3}", "x"}) {
    const std::string key = "settings-key-2027";
    std::string hexKey = Shell("printf '%s' '" + key + "' | openssl dgst -md5 -r | cut -d' ' -f1");
    std::string expected =
        Shell("printf '%s' '" + std::string(text) + "' | openssl enc -des-ede -nosalt -base64 -A -K " + hexKey);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(engine::RecordCipher::Encrypt(key, text), expected) << text;
    EXPECT_EQ(engine::RecordCipher::Decrypt(key, expected), text);
  }
  EXPECT_EQ(engine::RecordCipher::Decrypt("k", engine::RecordCipher::Encrypt("k", "")), "");
  EXPECT_FALSE(engine::RecordCipher::Decrypt("other", engine::RecordCipher::Encrypt("k", "secret text")));
  EXPECT_FALSE(engine::RecordCipher::Decrypt("k", "not base64!"));
}

struct CountRecord {
  static constexpr const char* kPrefName = "remote_pref";
  int64_t launchCount = 0;
  int inits = 0;
  void Init() { ++inits; }
  void Read(const engine::Data& d) {
    if (const engine::Data* v = d.Find("LaunchCount")) launchCount = v->AsInt();
  }
  engine::Data Write() const {
    engine::Data d = engine::Data::Map();
    d.Set("LaunchCount", engine::Data(launchCount));
    return d;
  }
};

using EncipheredPrefTest = SdkTest;

TEST_F(EncipheredPrefTest, RecordsSurviveARunAndAnUnreadableOneStartsFromDefaults) {
  EncryptUtils::SetKey("k1");
  CountRecord first = EncipheredPref<CountRecord>::Load();
  EXPECT_EQ(first.inits, 1);
  EXPECT_FALSE(engine::Preferences::HasKey(EncryptUtils::Encrypt("remote_pref")));  // nothing until Save
  first.launchCount = 3;
  EncipheredPref<CountRecord>::Save(first);
  EXPECT_FALSE(engine::Preferences::HasKey("remote_pref"));
  CountRecord again = EncipheredPref<CountRecord>::Load();
  EXPECT_EQ(again.launchCount, 3);
  EXPECT_EQ(again.inits, 0);

  engine::Preferences::SetString(EncryptUtils::Encrypt("remote_pref"), "garbled");
  CountRecord fresh = EncipheredPref<CountRecord>::Load();
  EXPECT_EQ(fresh.launchCount, 0);
  EXPECT_EQ(fresh.inits, 1);
}

}  // namespace quenlo::test
