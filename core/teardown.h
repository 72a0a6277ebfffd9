#pragma once

// Deletes every listener and gives every SDK object back, in a fixed order.
void teardown_rail();
