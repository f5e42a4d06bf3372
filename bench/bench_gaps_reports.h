#pragma once
// The reports the agent opens on the large references, watched for stalls of the screen.
void registerReportGaps();
