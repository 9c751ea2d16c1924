/*
 * Builds the application, then runs it until its event loop ends.
 */
#include "app/inkvale_app.h"

int main(int argc, char **argv)
{
    ink::InkvaleApp app(argc, argv);
    return app.run();
}
