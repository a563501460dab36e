/*
 * Writes small YAML templates and scenes into a temporary content folder, loads them through
 * ContentLoader and checks the objects, field values and error texts that come out. Widget is
 * registered as "Test.Widget", so the YAML can name it as a component and set the fields it
 * describes. The fixture's runtime takes that folder as its content folder, and the relative paths
 * in the tests are found there. Each test therefore writes its files before it asks for them.
 */
#include <filesystem>
#include <fstream>

#include "engine/content/content_loader.h"
#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

/// A component with one field of each kind that content uses.
class Widget : public Behaviour {
 public:
  // The strings are the keys YAML uses. awakeSawTarget is left out, so only OnAwake changes it.
  static void Describe(Fields<Widget>& fields) {
    fields.Add("speed", &Widget::speed)
        .Add("label", &Widget::label)
        .Add("target", &Widget::target)
        .Add("tint", &Widget::tint)
        .Add("steps", &Widget::steps);
  }
  float speed = 1;
  std::string label;
  Ref<SceneObject> target;
  Color tint;
  std::vector<int> steps;
  // Stays -1 until OnAwake runs, which tells a hook that never ran from one that ran with an
  // unresolved target (0).
  int awakeSawTarget = -1;

 protected:
  void OnAwake() override { awakeSawTarget = target ? 1 : 0; }
};
VANTER_TYPE(engine::test::Widget, "Test.Widget", engine::Behaviour);

class ContentLoaderTest : public EngineTest {
 protected:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vanter-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    Log::ResetCounts();
    RuntimeSettings s;
    s.contentDir = dir.string();
    runtime = std::make_unique<Runtime>(s);
  }
  // The folder goes last, so the base teardown still finds the content in place.
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. An existing file is replaced, but a missing folder is not created.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::filesystem::path dir;
};

TEST_F(ContentLoaderTest, TemplatesNestOverrideAndResolveReferencesBeforeHooks) {
  Write("templates/inner.yaml", "name: Inner\ncomponents:\n  - {type: Test.Widget, speed: 2, label: inner}\n");
  Write("templates/outer.yaml",
        "name: Outer\ncomponents:\n  - {type: Test.Widget, target: Child/Leaf, tint: \"#FF000080\"}\n"
        "children:\n  - name: Child\n    children:\n      - name: Leaf\n        template: templates/inner.yaml\n"
        "        components: [{type: Test.Widget, label: changed}]\n");
  // Three layers meet on Leaf: inner.yaml gives speed 2 and label "inner", outer.yaml changes the
  // label, and this override, keyed by object path, type and field, raises the speed to 5.
  Write("scene.yaml",
        "objects:\n  - template: templates/outer.yaml\n    name: Copy\n    position: [1, 2, 3]\n"
        "    override: {Child/Leaf: {Test.Widget: {speed: 5}}}\n");
  ContentLoader::LoadScene(Active(), "scene.yaml");
  SceneObject* copy = Active().Find("Copy");
  ASSERT_NE(copy, nullptr);
  auto* outer = copy->GetComponent<Widget>();
  EXPECT_EQ(outer->awakeSawTarget, 1);
  EXPECT_EQ(outer->target->Name(), "Leaf");
  // The last two hex digits of the tint are alpha: 0x80 is 128.
  EXPECT_FLOAT_EQ(outer->tint.a, 128.0f / 255.0f);
  auto* leaf = copy->Find("Child/Leaf")->GetComponent<Widget>();
  EXPECT_EQ(leaf->label, "changed");
  EXPECT_FLOAT_EQ(leaf->speed, 5);
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(ContentLoaderTest, BadInputIsOneErrorNamingFileLineAndField) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Names itself as its own child, so expanding it would never end unless the loader notices the
  // cycle.
  Write("templates/self.yaml", "name: Self\nchildren:\n  - template: templates/self.yaml\n");
  const Case cases[] = {
      {"objects:\n  - name: A\n    components:\n      - {type: Test.Nope}\n", "scene.yaml:4: type: unknown type"},
      {"objects:\n  - name: A\n    components:\n      - type: Test.Widget\n        sped: 2\n", "scene.yaml:5: sped"},
      {"objects:\n  - name: A\n    components:\n      - {type: Test.Widget, speed: fast}\n",
       "speed: expected a number"},
      {"objects:\n  - name: A\n    components:\n      - {type: Test.Widget, target: Missing}\n", "no object named"},
      {"objects:\n  - template: templates/self.yaml\n", "includes itself"},
      {"objects:\n  - name: [unclosed\n", "bad YAML"},
      {"objects:\n  - name: A\n    colour: red\n", "scene.yaml:3: colour: unknown object key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write("scene.yaml", c.text);
    try {
      ContentLoader::LoadScene(Active(), "scene.yaml");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
    // A load that fails must leave no half-built objects behind.
    EXPECT_TRUE(Active().Roots().empty());
    // Reset first, because a plain assignment would build the new runtime while the old one still
    // exists.
    runtime.reset();
    RuntimeSettings s;
    s.contentDir = dir.string();
    runtime = std::make_unique<Runtime>(s);
  }
}

TEST_F(ContentLoaderTest, PrefetchParsesAFileAndTheFilesItNamesAheadOfUse) {
  std::filesystem::create_directories(dir / "models");
  // One prefetch has to reach three files: this one, the frame it names as its template, and
  // models/box.yaml, named only by a field value without its extension.
  Write("templates/popup.yaml",
        "name: Popup\ntemplate: templates/frame.yaml\n"
        "components:\n  - {type: Test.Widget, label: models/box}\n");
  Write("templates/frame.yaml", "name: Frame\n");
  Write("models/box.yaml", "type: Engine.Model\n");
  Write("templates/broken.yaml", "name: [unclosed\n");
  ContentLoader::Prefetch("templates/popup.yaml");
  // A file that does not parse raises nothing here; the error waits for the load below.
  ContentLoader::Prefetch("templates/broken.yaml");
  // Must come before the removals, or a file could vanish before it has been read.
  ContentLoader::WaitForPrefetch();
  // Parsed in memory: gone from the disk, they still load, and the copy is what the files said.
  std::filesystem::remove(dir / "templates/popup.yaml");
  std::filesystem::remove(dir / "templates/frame.yaml");
  std::filesystem::remove(dir / "models/box.yaml");
  EXPECT_EQ(ContentLoader::LoadFile("models/box.yaml").Find("type")->AsString(), "Engine.Model");
  SceneObject& popup = ContentLoader::Instantiate("templates/popup.yaml");
  EXPECT_EQ(popup.Name(), "Popup");
  EXPECT_EQ(popup.GetComponent<Widget>()->label, "models/box");
  // A file that fails to parse is reported by its load, with its name, as without the prefetch.
  try {
    ContentLoader::LoadFile("templates/broken.yaml");
    ADD_FAILURE() << "the broken file loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.yaml"), std::string::npos) << e.what();
  }
  // A path that leaves the content folder is refused by the call itself, unlike a parse error.
  EXPECT_THROW(ContentLoader::Prefetch("../outside.yaml"), ContentError);
}

TEST_F(ContentLoaderTest, CloneCopiesFieldsAndRemapsInnerReferences) {
  Write("templates/pair.yaml",
        "name: Pair\ncomponents: [{type: Test.Widget, target: Other, steps: [1, 2]}]\nchildren: [{name: Other}]\n");
  SceneObject& original = ContentLoader::Instantiate("templates/pair.yaml");
  SceneObject& copy = ContentLoader::Clone(original, Active(), nullptr);
  auto* w = copy.GetComponent<Widget>();
  // A reference copied as it stands would still point at the original's child; the clone's must
  // point at its own.
  EXPECT_EQ(w->target.Get(), copy.Find("Other"));
  EXPECT_EQ(w->steps, (std::vector<int>{1, 2}));
}

}  // namespace engine::test
