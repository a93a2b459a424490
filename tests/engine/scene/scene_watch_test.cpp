// Watched data files: a saved template or scene the level uses reloads it, a broken one is
// reported and the level kept, other files and bursts of saves are handled.
#include "engine/startup/scene_watch.h"
#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "platform/watch/file_watcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Marker : public Component {
public:
    int value = 0;
    static void describe(TypeInfo<Marker>& t) { t.field("value", &Marker::value); }
};

// The value is pasted in as raw JSON, so cap("7") gives "value": 7. Text would need its own
// quotes.
std::string cap(const std::string& value) {
    return R"({"name": "Cap", "components": {"Marker": {"value": )" + value + "}}}";
}

/// A data folder whose scene Yard holds a Post, and each Post a Cap; Unused and Other are
/// not part of Yard. Yard is loaded and watched; the watcher is polled by hand.
class SceneWatchTest : public testing::Test {
protected:
    // The files are written and Yard is loaded before the watcher opens, so a test's own writes
    // are the first edits it has to deal with.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. An id can come round again, so leftovers are removed first.
        dir_ = fs::temp_directory_path() / ("fm_scene_watch_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
        write("templates/Cap.json", cap("1"));
        write("templates/Post.json", R"({"name": "Post", "children": [{"template": "Cap"}]})");
        write("templates/Unused.json", cap("2"));
        write("scenes/Yard.scene.json", R"({"objects": [{"template": "Post", "name": "Post1"}]})");
        write("scenes/Other.scene.json", R"({"objects": [{"template": "Unused"}]})");
        types_.add<Marker>("Marker");
        world_ = std::make_unique<World>(WorldConfig{dir_, 1, &types_});
        world_->scenes().loadScene("Yard");
        world_->step(0.02f);
        std::string problem;
        auto watcher = fm::platform::openFileWatcher({SceneWatch::folders(dir_), 150ms}, problem);
        // If the watcher cannot be opened, a fatal failure here makes GoogleTest skip the test
        // body but still run TearDown().
        ASSERT_EQ(problem, "");
        // The watch decides when to reload and this callback does it, noting the scene's name. An
        // empty reloads_ therefore means that the watch never asked.
        watch_ = std::make_unique<SceneWatch>(*world_, std::move(watcher), SceneWatch::CheckSetup{},
                                              [this](World& w, const std::string& scene) {
                                                  reloads_.push_back(scene);
                                                  w.scenes().loadScene(scene);
                                              });
        // Read from the real clock once; from here on the tests move it forward by hand.
        now_ = SceneWatch::Clock::now();
        before_.reset(world_->find("Post1/Cap"));
        ASSERT_NE(before_.get(), nullptr);
    }
    void TearDown() override {
        world_->shutdown();
        fs::remove_all(dir_);
    }

    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before write() returns.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    /// Frames over half a second of wall-clock time after the edits, the watch polled first.
    void runFrames() {
        // Nothing sleeps: 25 frames of 20 ms move now_ by 500 ms, well past the 150 ms given to
        // the watcher, so an edit made before the call has time to settle and be acted on.
        for (int i = 0; i < 25; ++i) {
            now_ += 20ms;
            watch_->poll(now_);
            world_->step(0.02f);
        }
    }
    // Returns -1 when the object or its Marker is absent, which differs from Marker's default of 0
    // and from the values the tests write.
    int capValue() const {
        GameObject* go = world_->find("Post1/Cap");
        return go && go->getComponent<Marker>() ? go->getComponent<Marker>()->value : -1;
    }

    fs::path dir_;
    // Declared before world_, which holds its address, so that it is destroyed after the world.
    TypeRegistry types_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneWatch> watch_;
    SceneWatch::Clock::time_point now_;
    std::vector<std::string> reloads_;
    // A weak reference to the first Cap. It reads null once a reload has freed that object, and
    // otherwise serves to show that the same object is still there.
    Ref<GameObject> before_;
    log::Capture log_;
};

TEST_F(SceneWatchTest, ATemplateUsedThroughAnotherReloadsTheSceneWithTheNewValue) {
    // Yard names only Post, and Post names Cap, so the watch has to follow templates inside
    // templates to see that this edit matters.
    write("templates/Cap.json", cap("7"));
    runFrames();
    EXPECT_EQ(reloads_, std::vector<std::string>{"Yard"});
    EXPECT_EQ(capValue(), 7) << "the template that includes the edited one was kept cached";
    EXPECT_EQ(before_.get(), nullptr) << "the old objects are gone";
    EXPECT_TRUE(log_.contains("reloaded Yard after templates/Cap.json changed", log::Level::Info));
}

TEST_F(SceneWatchTest, ASavedSceneFileReloadsIt) {
    write("scenes/Yard.scene.json",
          R"({"objects": [{"template": "Post", "name": "Post1"}, {"name": "Lamp"}]})");
    runFrames();
    EXPECT_EQ(reloads_, std::vector<std::string>{"Yard"});
    EXPECT_NE(world_->find("Lamp"), nullptr);
}

struct BrokenEdit {
    const char* file;
    const char* text;
    const char* problem;  // what the logged error holds besides the file
};

TEST_F(SceneWatchTest, BrokenEditsAreLoggedWithFileAndPathAndTheSceneIsKept) {
    // The edits pile up, as no file is repaired between rounds: by the last one Cap, Post and Yard
    // are all broken. Each round therefore looks for an error about its own edit and ignores the
    // others.
    const BrokenEdit edits[] = {
        {"templates/Cap.json", R"({"name": "Cap", "components": {"Marker": {"value": "x"}}})",
         "components.Marker.value"},
        {"templates/Post.json", R"({"name": "Post", "children": [{"template": "Nope"}]})",
         "children[0].template"},
        {"templates/Cap.json", R"({"name": "Cap", )", "templates/Cap.json"},
        {"scenes/Yard.scene.json", R"({"objects": [{"components": {"Ghost": {}}}]})",
         "objects[0].components"},
    };
    for (const BrokenEdit& edit : edits) {
        SCOPED_TRACE(edit.file + std::string(" ") + edit.text);
        // Drops the lines of earlier rounds, which could otherwise pass for this round's error,
        // Cap.json being edited twice.
        log_.clear();
        write(edit.file, edit.text);
        runFrames();
        // reloads_ is not cleared between rounds, so this covers the rounds before as well.
        EXPECT_TRUE(reloads_.empty());
        EXPECT_EQ(world_->find("Post1/Cap"), before_.get()) << "the same objects";
        EXPECT_EQ(capValue(), 1);
        // A single error line has to hold both the file and the problem; finding them on two
        // separate lines does not count.
        bool named = false;
        for (const log::Line& line : log_.lines())
            named = named || (line.level == log::Level::Error &&
                              line.text.find(edit.file) != std::string::npos &&
                              line.text.find(edit.problem) != std::string::npos);
        EXPECT_TRUE(named) << "no error names " << edit.file << " and " << edit.problem;
        EXPECT_TRUE(log_.contains("kept Yard as it was", log::Level::Warning));
    }
    // Repaired, the level reloads with the repaired files.
    write("scenes/Yard.scene.json", R"({"objects": [{"template": "Post", "name": "Post1"}]})");
    write("templates/Post.json", R"({"name": "Post", "children": [{"template": "Cap"}]})");
    // All three files are repaired before the next poll, so they count as one change and give one
    // reload. The 9 is a value not used before, which proves that Cap was read again.
    write("templates/Cap.json", cap("9"));
    runFrames();
    EXPECT_EQ(reloads_.size(), 1u);
    EXPECT_EQ(capValue(), 9);
}

TEST_F(SceneWatchTest, FilesTheSceneDoesNotUseChangeNothing) {
    // Three kinds of unrelated change: a template that Yard does not use, a scene that is not
    // loaded, and a file that is not JSON.
    write("templates/Unused.json", cap("5"));
    write("scenes/Other.scene.json", R"({"objects": []})");
    write("templates/notes.txt", "not a template");
    runFrames();
    EXPECT_TRUE(reloads_.empty());
    EXPECT_EQ(world_->find("Post1/Cap"), before_.get());
    EXPECT_EQ(log_.count(log::Level::Error), 0);
}

TEST_F(SceneWatchTest, ATemplateOfASceneLoadedBesideTheLevelReloadsTheLevel) {
    world_->scenes().loadSceneAdditiveAsync("Other");
    // The load is asynchronous, so a frame has to pass before Other can be found. From then on
    // Unused counts as a template in use.
    world_->step(0.02f);
    ASSERT_NE(world_->scenes().getSceneByName("Other"), nullptr);
    // The misspelt "valu" makes the template invalid, so the edit is reported and nothing is
    // reloaded. That an error appears at all shows the file is now watched.
    write("templates/Unused.json", R"({"name": "Cap", "components": {"Marker": {"valu": 3}}})");
    runFrames();
    EXPECT_TRUE(reloads_.empty());
    EXPECT_TRUE(log_.contains("templates/Unused.json: components.Marker.valu", log::Level::Error));
    write("templates/Unused.json", cap("3"));
    runFrames();
    // The level, Yard, is what gets reloaded, although the edited template belongs to Other.
    EXPECT_EQ(reloads_, std::vector<std::string>{"Yard"});
}

TEST_F(SceneWatchTest, ABurstOfSavesReloadsOnce) {
    // Six rounds of 50 ms make 300 ms, twice the 150 ms quiet time, yet no single gap reaches it.
    // A wait counted from the first save would end inside the loop and cause a second reload.
    for (int i = 2; i < 8; ++i) {
        write("templates/Cap.json", cap(std::to_string(i)));
        write("templates/Post.json", R"({"name": "Post", "children": [{"template": "Cap"}]})");
        now_ += 50ms;  // saves closer together than the quiet time
        watch_->poll(now_);
        world_->step(0.02f);
    }
    runFrames();
    EXPECT_EQ(reloads_.size(), 1u);
    // The last round wrote i = 7, so the one reload has to come after the final save.
    EXPECT_EQ(capValue(), 7);
}

}  // namespace
}  // namespace eng::test
