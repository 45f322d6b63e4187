#include "Boot.hpp"
#include "platform/app/App.hpp"

int main(int argc, char** argv) {
    // The main clip lives as long as the stage holds it.
    return platform::runApplication(argc, argv,
                                    [](platform::Runtime& rt, const platform::Options&) { tessarix::boot(rt); });
}
