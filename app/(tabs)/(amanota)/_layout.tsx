import { Stack } from 'expo-router';

export default function ScoresLayout() {
  return (
    <Stack screenOptions={{ headerShown: false }}>
      <Stack.Screen name="index" />
      <Stack.Screen name="icyiciro" />
      <Stack.Screen name="igice" />
    </Stack>
  );
}
