#!/usr/bin/perl
# Runs the client ($KESTRA_SOAK_CLIENT) with the lobby's arguments and writes how it ended to
# $KESTRA_SOAK_EXIT_FILE ("code N" or "signal N"), so that the soak learns how a client ended
# whose lobby was killed (the lobby can no longer tell). A signal to stop is passed on. Perl,
# not the shell: the launch line carries the credential, and this process's command line must
# show it masked, as the client's own does.
use strict;
use warnings;

my ($client, $file) = @ENV{qw(KESTRA_SOAK_CLIENT KESTRA_SOAK_EXIT_FILE)};
my @line = @ARGV;
# Fields are separated by "$"; the second is the credential.
$0 = join ' ', 'exit-status', map {
    my @fields = split /\$/, $_, -1;
    $fields[1] = '******' if @fields > 2;
    join '$', @fields;
} @line;

my $pid = fork();
die "exit-status: fork: $!\n" unless defined $pid;
if ($pid == 0) {
    exec { $client } $client, @line;
    exit 127;
}
$SIG{$_} = sub { kill 'TERM', $pid } for qw(TERM INT HUP);
my $waited;
do { $waited = waitpid($pid, 0) } until $waited == $pid;
my $status = $?;
open(my $out, '>', $file) or die "exit-status: $file: $!\n";
if ($status & 127) {
    print $out 'signal ', $status & 127, "\n";
} else {
    print $out 'code ', $status >> 8, "\n";
}
close $out;
exit(($status & 127) ? 128 + ($status & 127) : $status >> 8);
