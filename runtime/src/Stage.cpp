#include "runtime/Stage.hpp"

namespace rt {

Stage::Stage() {
    setName("stage");
    className_ = "Stage";
}

} // namespace rt
