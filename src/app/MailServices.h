#pragma once

// Connects the parts of the program that send e-mail to the mail sender.
void installMailServices();
void releaseMailServices();
