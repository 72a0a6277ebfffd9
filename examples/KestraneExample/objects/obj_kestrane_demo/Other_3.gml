/// @description Game End: the SDK shut down.
railFinalize();
