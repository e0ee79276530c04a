#pragma once

namespace GameFramework {

// Where a resource loader stands. Error and Complete are final for an asset loader.
enum class LoadState {
    State_None = 0,
    State_Loading = 1,
    State_Error = 2,
    State_Complete = 3,
};

}  // namespace GameFramework
