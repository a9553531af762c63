#pragma once
// A world with the game's services installed, as the program runs it headless, on a
// preference store in memory and a platform host that answers nothing. What it changed (the
// store, the host, the input, the time scale) is put back when it goes, after the world.
#include <memory>
#include <optional>
#include <string_view>

#include "app/Services.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace test {

class ServicesWorld {
public:
    ServicesWorld()
        : previousPrefs_(engine::Prefs::Use(engine::MakeMemoryPrefs())),
          previousHost_(engine::Host::Use(std::make_unique<QuietHost>())) {
        engine::Input::Reset();
        world_.emplace();
        app::InstallServices(*world_, app::ServiceOptions{true, nullptr});
    }
    ~ServicesWorld() {
        world_.reset();
        engine::Time::timeScale = 1;
        engine::Input::Reset();
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousPrefs_));
    }
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    engine::World& world() { return *world_; }

private:
    class QuietHost : public engine::Host {
    public:
        void RunMethod(std::string_view) override {}
    };

    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
    std::unique_ptr<engine::Host> previousHost_;
    std::optional<engine::World> world_;
};

}  // namespace test
