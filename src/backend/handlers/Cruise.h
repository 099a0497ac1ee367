#pragma once

namespace PlaneTcp {
class Syncdata;
}

namespace backend {

struct Call;

/// The formation cruise's missions and terms, which login sends; empty slots are dealt first.
void PutDelegateTasks(Call& call, PlaneTcp::Syncdata& sync);

}  // namespace backend
