/*
 * Compares the record cipher with the openssl command line, then checks that records stored
 * through it survive a restart. A record is read on first access, written by Save under an
 * encrypted name, and falls back to defaults when its text cannot be decrypted. The key must be
 * set before the record is touched, and again after each restart.
 */
#include <cstdio>

#include "engine/core/record_cipher.h"
#include "sdk/base_pref.h"
#include "sdk/encrypt_utils.h"
#include "tests/sdk/sdk_fixture.h"

namespace quenlo::test {

namespace {
// Returns what the command printed without its trailing newlines, or an empty string when the pipe
// cannot be opened.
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
    // The MD5 digest is 16 bytes, or 32 hex digits, which is the key length two-key triple DES
    // takes. With -r openssl prints the digest first, so cut can take the first field.
    std::string hexKey = Shell("printf '%s' '" + key + "' | openssl dgst -md5 -r | cut -d' ' -f1");
    std::string expected =
        Shell("printf '%s' '" + std::string(text) + "' | openssl enc -des-ede -nosalt -base64 -A -K " + hexKey);
    // Stops here when openssl gave no output, so a missing tool does not look like a cipher
    // mismatch.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(engine::RecordCipher::Encrypt(key, text), expected) << text;
    EXPECT_EQ(engine::RecordCipher::Decrypt(key, expected), text);
  }
  // An empty text is a valid result and differs from the missing value that a wrong key or bad
  // base64 gives below.
  EXPECT_EQ(engine::RecordCipher::Decrypt("k", engine::RecordCipher::Encrypt("k", "")), "");
  EXPECT_FALSE(engine::RecordCipher::Decrypt("other", engine::RecordCipher::Encrypt("k", "secret text")));
  EXPECT_FALSE(engine::RecordCipher::Decrypt("k", "not base64!"));
}

struct CountRecord : BasePref<CountRecord> {
  static constexpr Pref kPref{"count_record"};
  static void Describe(engine::Fields<CountRecord>& f) { f.Add("LaunchCount", &CountRecord::launchCount); }
  // Runs when the record starts from defaults and not when it is loaded, so inits tells the two
  // cases apart: 1 after a fresh start, 0 after a load.
  void Init() override { ++inits; }
  int64_t launchCount = 0;
  int inits = 0;  // not stored
};

class BasePrefTest : public SdkTest {
 protected:
  /// A new run on the same data folder: every class-wide state starts again.
  void Restart() {
    // The old runtime must be gone before the new one opens the same folder.
    runtime.reset();
    engine::RuntimeSettings settings;
    settings.dataDir = dataDir.string();
    settings.clock = clock;
    runtime = std::make_unique<engine::Runtime>(settings);
    EncryptUtils::SetKey("k1");
  }
};

TEST_F(BasePrefTest, RecordsSurviveARunAndAnUnreadableOneStartsFromDefaults) {
  EncryptUtils::SetKey("k1");
  const std::string key = EncryptUtils::Encrypt("count_record");
  EXPECT_EQ(CountRecord::prefName(), key);
  EXPECT_EQ(CountRecord::Instance().inits, 1);
  EXPECT_FALSE(engine::Preferences::HasKey(key));  // nothing until Save
  CountRecord::Instance().launchCount = 3;
  CountRecord::Save();
  EXPECT_FALSE(engine::Preferences::HasKey("count_record"));

  Restart();
  EXPECT_EQ(CountRecord::Instance().launchCount, 3);
  EXPECT_EQ(CountRecord::Instance().inits, 0);

  // Plain text under the right name: the record is found but cannot be decrypted. It is saved
  // first so that the restarted runtime reads it.
  engine::Preferences::SetString(key, "garbled");
  engine::Preferences::Save();
  Restart();
  EXPECT_EQ(CountRecord::Instance().launchCount, 0);
  EXPECT_EQ(CountRecord::Instance().inits, 1);
  engine::Log::ResetCounts();  // the unreadable record is reported by design
}

}  // namespace quenlo::test

VANTER_RECORD(quenlo::test::CountRecord, "Quenlo.Test.CountRecord");
