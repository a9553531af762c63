/*
 * Keeps one atomic count for all worlds; each Begin needs exactly one matching End.
 */
#include "engine/core/OutsideWork.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> outstanding{0};
}  // namespace

void OutsideWork::Begin() { ++outstanding; }
void OutsideWork::End() { --outstanding; }
int OutsideWork::Outstanding() { return outstanding.load(); }

}  // namespace engine
